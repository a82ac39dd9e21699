// The command line as a user meets it on a machine without a display (ssh, cron, a container):
// the program itself runs as a shell starts it, and its status, its standard output and its
// standard error are read back.
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString NoDisplayLine =
    u"kx8-settings: cannot open a display (DISPLAY is not set); --sheet and --table work without one"_s;

ProgramRun run(const QStringList &arguments, const QProcessEnvironment &extra = {})
{
    return runProgram(QStringLiteral(SETTINGS_PROGRAM), arguments, extra);
}

QProcessEnvironment environmentWith(const QString &name, const QString &value)
{
    QProcessEnvironment environment;
    environment.insert(name, value);
    return environment;
}

QString shellQuoted(QString word)
{
    return u'\'' + word.replace(u"'"_s, u"'\\''"_s) + u'\'';
}

// What the bash completion offers for the words typed so far, the last one being completed.
QStringList completions(const QStringList &words, const QString &folder = {})
{
    QStringList quotedWords;
    for (const QString &word : words)
        quotedWords << shellQuoted(word);
    const QString script = u"source '%1'; COMP_WORDS=(kx8-settings %2); COMP_CWORD=%3; _kx8_settings; "
                           "printf '%s\\n' \"${COMPREPLY[@]}\""_s.arg(QStringLiteral(COMPLETION_FILE),
                                                                       quotedWords.join(u' '))
                               .arg(words.size());
    QProcess bash;
    bash.setWorkingDirectory(folder);
    bash.start(u"bash"_s, {u"--norc"_s, u"-c"_s, script});
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0)
        return {u"bash failed: "_s + QString::fromLocal8Bit(bash.readAllStandardError())};
    return QString::fromLocal8Bit(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The words a command line reaches the program with after an interactive bash completed it:
// keys are typed into bash on a terminal (a tab asks for completion), the line is run, and a
// function that stands in for the program prints its arguments.
QStringList wordsAfterTyping(const QString &keys)
{
    QTemporaryDir scratch;
    QFile rc(scratch.filePath(u"rc"_s));
    if (!rc.open(QIODevice::WriteOnly))
        return {u"no scratch file"_s};
    rc.write(u"PS1='$ '\nunset HISTFILE\nsource %1\nkx8-settings() { printf '<%s>\\n' \"$@\"; }\n"_s
                 .arg(shellQuoted(QStringLiteral(COMPLETION_FILE)))
                 .toUtf8());
    rc.close();
    QProcess terminal;
    // Readline as it comes, whatever the machine's or the user's settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"INPUTRC"_s, u"/dev/null"_s);
    terminal.setProcessEnvironment(environment);
    terminal.start(u"script"_s, {u"-qec"_s, u"bash --noprofile --rcfile "_s + shellQuoted(rc.fileName()) + u" -i"_s,
                                 u"/dev/null"_s});
    terminal.write((keys + u"\nexit\n"_s).toUtf8());
    if (!terminal.waitForFinished(30000))
        return {u"bash did not end"_s};
    static const QRegularExpression printedWord(u"<([^>]*)>"_s);
    QStringList words;
    for (const QRegularExpressionMatch &match : printedWord.globalMatch(QString::fromUtf8(terminal.readAllStandardOutput())))
        words << match.captured(1);
    return words;
}

// The values an error line allows: the quoted ones after "allowed: ".
QStringList allowedValues(const QString &error)
{
    static const QRegularExpression quotedValue(u"\"([^\"]*)\""_s);
    QStringList values;
    for (const QRegularExpressionMatch &match : quotedValue.globalMatch(error.section(u"allowed: "_s, 1)))
        values << match.captured(1);
    return values;
}

struct Spawned
{
    int status = -1; // the exit status, or -1 when a signal ended it
    int signal = 0;
    QString errors;
};

// The program started as a shell starts it, with its arguments as bytes and its standard output
// the write end of a pipe whose read end is closed. ignoreBrokenPipe hands the program SIGPIPE
// ignored, as a parent that ignores it does.
Spawned spawnIntoClosedPipe(const QList<QByteArray> &arguments, bool ignoreBrokenPipe, const QString &errorFile)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    ::close(pipeEnds[0]);
    QList<QByteArray> argumentBytes{QByteArrayLiteral(SETTINGS_PROGRAM)};
    argumentBytes += arguments;
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    QList<QByteArray> environmentBytes;
    for (const QString &entry : environment.toStringList())
        environmentBytes << entry.toLocal8Bit();
    std::vector<char *> envp;
    for (QByteArray &entry : environmentBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const QByteArray errorPath = QFile::encodeName(errorFile);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    // An ignored signal stays ignored across exec; one set to its default is reset to it.
    struct sigaction previous = {};
    struct sigaction ignored = {};
    ignored.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignored, &previous);
    if (!ignoreBrokenPipe) {
        posix_spawnattr_setsigdefault(&attributes, &brokenPipe);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(pipeEnds[1]);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return {};
    int waitStatus = 0;
    ::waitpid(child, &waitStatus, 0);
    QFile errors(errorFile);
    errors.open(QIODevice::ReadOnly);
    return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0,
            QString::fromUtf8(errors.readAll())};
}

// The names in a folder as the system's bytes.
QList<QByteArray> folderEntries(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return names;
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

// Removes a folder and what it holds by their bytes: Qt cannot name what is not UTF-8.
void removeTree(const QByteArray &folder)
{
    ::nftw(
        folder.constData(), [](const char *path, const struct stat *, int, FTW *) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// Bytes as printf's %b takes them back: all but plain ASCII as octal escapes.
QString escapedBytes(const QByteArray &bytes)
{
    QString escaped;
    for (const char byte : bytes) {
        if (uchar(byte) < 0x80 && byte != '\\')
            escaped += QLatin1Char(byte);
        else
            escaped += u"\\0%1"_s.arg(int(uchar(byte)), 3, 8, QChar(u'0'));
    }
    return escaped;
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QStringList longOptions(const QString &text)
{
    static const QRegularExpression longOption(u"--[a-z]+"_s);
    QStringList options;
    for (const QRegularExpressionMatch &match : longOption.globalMatch(text))
        options << match.captured();
    options.removeDuplicates();
    options.sort();
    return options;
}

QString fileText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text from a line that starts with start up to the next end after it.
QString section(const QString &text, const QString &start, const QString &end)
{
    const qsizetype from = text.indexOf(start);
    if (from < 0)
        return {};
    const qsizetype to = text.indexOf(end, from + start.size());
    return text.mid(from, to < 0 ? -1 : to - from);
}

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_scratch.isValid()); }

    // Each mistake is one line on standard error and status 2, whether the window or the table
    // and the sheet were asked for, and nothing is written.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("told"); // the error line holds each
        const QString tryHelp = u"; try 'kx8-settings --help'"_s;
        QTest::newRow("option misspelt") << QStringList{u"--shet"_s, u"x.pdf"_s}
                                         << QStringList{u"unknown option '--shet'; try"_s, tryHelp};
        QTest::newRow("unknown option") << QStringList{u"--bogus=1"_s} << QStringList{u"unknown option '--bogus'; try"_s};
        QTest::newRow("long option with one dash")
            << QStringList{u"-mode"_s, u"rs232"_s}
            << QStringList{u"unknown option '-mode'; long options take two dashes ('--mode')"_s, tryHelp};
        QTest::newRow("unknown option with one dash")
            << QStringList{u"-bogus"_s} << QStringList{u"unknown option '-bogus'; long options take two dashes;"_s};
        QTest::newRow("unknown letter") << QStringList{u"-x"_s} << QStringList{u"unknown option '-x'; try"_s};
        QTest::newRow("unknown option after a value that looks like one")
            << QStringList{u"--position"_s, u"-1"_s, u"--bogus"_s} << QStringList{u"unknown option '--bogus'"_s};
        QTest::newRow("value missing") << QStringList{u"--mode"_s} << QStringList{u"mode"_s, tryHelp};
        QTest::newRow("two files") << QStringList{u"one.kx8"_s, u"two.kx8"_s}
                                   << QStringList{u"\"two.kx8\"; one configuration file at most"_s, tryHelp};
        QTest::newRow("--diff with one file") << QStringList{u"--diff"_s, u"one.kx8"_s}
                                              << QStringList{u"--diff compares two configuration files; 1 given"_s};
        QTest::newRow("unknown mode")
            << QStringList{u"--mode"_s, u"nonsense"_s}
            << QStringList{u"\"nonsense\""_s, u"allowed: \"RS-232\", \"RS-422\", \"2-Wire RS-485\", \"4-Wire RS-485\""_s,
                           u"RS232, RS422, 2W485, 4W485"_s};
        QTest::newRow("termination RS-232 does not offer")
            << QStringList{u"--mode"_s, u"RS232"_s, u"--termination"_s, u"Terminate Both"_s}
            << QStringList{u"\"Terminate Both\""_s, u"\"RS-232\""_s, u"allowed: \"No Termination\""_s};
        QTest::newRow("termination 2-wire RS-485 does not offer")
            << QStringList{u"--mode"_s, u"2w485"_s, u"--termination"_s, u"Terminate Transmit"_s}
            << QStringList{u"\"2-Wire RS-485\""_s, u"allowed: \"No Termination\", \"Termination\""_s};
        QTest::newRow("2-wire termination in the start-up mode")
            << QStringList{u"--termination"_s, u"Termination"_s}
            << QStringList{u"\"4-Wire RS-485\""_s,
                           u"\"No Termination\", \"Terminate Transmit\", \"Terminate Receive\", \"Terminate Both\""_s};
        QTest::newRow("unknown position")
            << QStringList{u"--position"_s, u"4"_s}
            << QStringList{u"\"4\""_s, u"allowed: 0, 1, 2, 3 or \"Position 0 (directly on processor board)\", "
                                       "\"Position 2\", \"Position 1\", \"Position 3\""_s};
        for (const QString &position : {u"-1"_s, u"+2"_s, u"Position -3"_s, u"position - 0"_s, u"03"_s, u"7"_s})
            QTest::newRow(qPrintable(u"position "_s + position))
                << QStringList{u"--position"_s, position} << QStringList{quoted(position), u"is not a position; allowed: 0"_s};
        QTest::newRow("unknown paper")
            << QStringList{u"--paper"_s, u"legal"_s} << QStringList{u"--paper: \"legal\""_s, u"allowed: a4, letter"_s};
        QTest::newRow("value with a line break")
            << QStringList{u"--paper"_s, u"a\n4"_s} << QStringList{u"\"a\\x0a4\""_s};
        QTest::newRow("sheet neither PDF nor PNG")
            << QStringList{u"--sheet"_s, u"sheet.txt"_s} << QStringList{u"\"sheet.txt\""_s, u".pdf or .png"_s};
    }

    void mistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, told);
        const QString pdf = m_scratch.filePath(u"never.pdf"_s);
        for (const QStringList &asked : {arguments, QStringList{u"--table"_s, u"--sheet"_s, pdf} + arguments}) {
            const ProgramRun result = run(asked);
            QCOMPARE(result.status, 2);
            QCOMPARE(result.output, QString());
            QCOMPARE(result.errorLines().size(), 1);
            QVERIFY2(result.errors.startsWith(u"kx8-settings: "_s), qPrintable(result.errors));
            QCOMPARE(missingText(result.errors, told), QString());
            QVERIFY(!QFile::exists(pdf));
        }
    }

    // --help and --version anywhere on the line win over any mistake on it.
    void helpAndVersionWinOverMistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine"); // or its end
        // The help names the program as it was started, with its folder.
        const QString usage = u"/kx8-settings [options] [file]"_s;
        const QString version = u"kx8-settings (Settings) "_s + QStringLiteral(SETTINGS_VERSION);
        QTest::newRow("unknown option before --help") << QStringList{u"--bogus"_s, u"--help"_s} << usage;
        QTest::newRow("one dash before -h") << QStringList{u"-mode"_s, u"rs232"_s, u"-h"_s} << usage;
        QTest::newRow("stray argument, --version") << QStringList{u"stray"_s, u"--version"_s} << version;
        QTest::newRow("bad value, -v") << QStringList{u"--mode"_s, u"nonsense"_s, u"-v"_s} << version;
        QTest::newRow("value missing after --help") << QStringList{u"--help"_s, u"--mode"_s} << usage;
        QTest::newRow("refused termination, --version")
            << QStringList{u"--version"_s, u"--mode"_s, u"rs232"_s, u"--termination"_s, u"both"_s} << version;
    }

    void helpAndVersionWinOverMistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        const ProgramRun result = run(arguments);
        QCOMPARE(result.errors, QString());
        QCOMPARE(result.status, 0);
        QVERIFY2(result.output.section(u'\n', 0, 0).endsWith(firstLine), qPrintable(result.output));
    }

    // The window without a display: one line that says what works instead, status 1, no abort.
    void windowWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::newRow("no display named") << QStringList{} << QString() << QString();
        QTest::newRow("choices for the window") << QStringList{u"--mode"_s, u"rs422"_s} << QString() << QString();
        // Qt's X11 plugin itself finds no display to connect to.
        QTest::newRow("X11 chosen, no display named") << QStringList{} << QString() << u"xcb"_s;
        // No X server listens there: Qt's platform plugin fails to start.
        QTest::newRow("display that does not answer") << QStringList{} << u":187"_s << QString();
    }

    void windowWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QProcessEnvironment environment;
        if (!display.isEmpty())
            environment.insert(u"DISPLAY"_s, display);
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        const ProgramRun result = run(arguments, environment);
        QCOMPARE(result.status, 1);
        QCOMPARE(result.output, QString());
        if (display.isEmpty()) {
            QCOMPARE(result.errors, NoDisplayLine + u'\n');
        } else {
            QCOMPARE(result.errorLines().size(), 1);
            QVERIFY2(result.errors.startsWith(u"kx8-settings: cannot open a display ("_s) && result.errors.contains(display)
                         && result.errors.endsWith(u"; --sheet and --table work without one\n"_s),
                     qPrintable(result.errors));
        }
    }

    // Output lost on a full disk is an error, as it is for GNU tools.
    void standardOutputOnAFullDisk_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("table") << u"--table"_s;
        QTest::newRow("help") << u"--help"_s;
        QTest::newRow("version") << u"--version"_s;
    }

    void standardOutputOnAFullDisk()
    {
        QFETCH(QString, option);
        const ProgramRun result = runProgram(QStringLiteral(SETTINGS_PROGRAM), {option}, {}, [](QProcess &process) {
            process.setStandardOutputFile(u"/dev/full"_s);
        });
        QCOMPARE(result.status, 1);
        QCOMPARE(result.errorLines().size(), 1);
        QVERIFY2(result.errors.startsWith(u"kx8-settings: "_s) && result.errors.contains(u"No space left on device"_s),
                 qPrintable(result.errors));
    }

    // A closed pipe ends the program by SIGPIPE, silently, as it ends GNU tools; a parent that
    // ignores the signal gets the write error and status 1 instead.
    void standardOutputIntoAClosedPipe_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<bool>("ignoreBrokenPipe");
        for (const QByteArray &option : {QByteArrayLiteral("--table"), QByteArrayLiteral("--version")}) {
            QTest::newRow((option + ", signal as it comes").constData()) << option << false;
            QTest::newRow((option + ", signal ignored").constData()) << option << true;
        }
    }

    void standardOutputIntoAClosedPipe()
    {
        QFETCH(QByteArray, option);
        QFETCH(bool, ignoreBrokenPipe);
        const Spawned result = spawnIntoClosedPipe({option}, ignoreBrokenPipe, m_scratch.filePath(u"errors"_s));
        if (ignoreBrokenPipe) {
            QCOMPARE(result.status, 1);
            QCOMPARE(result.errors, u"kx8-settings: could not write to standard output: Broken pipe\n"_s);
        } else {
            QCOMPARE(result.signal, SIGPIPE);
            QCOMPARE(result.errors, QString());
        }
    }

    // The table read by a reader that stops after one line: silent and successful.
    void tableIntoHead()
    {
        QProcess shell;
        shell.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        shell.start(u"bash"_s, {u"-o"_s, u"pipefail"_s, u"-c"_s, u"env -u DISPLAY -u QT_QPA_PLATFORM \"$0\" --table | head -1"_s,
                                QStringLiteral(SETTINGS_PROGRAM)});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(QString::fromLocal8Bit(shell.readAllStandardError()), QString());
        QCOMPARE(shell.exitCode(), 0);
        QVERIFY(QString::fromLocal8Bit(shell.readAllStandardOutput()).startsWith(u"Setting"_s));
    }

    // Values in the forms people type; a good windowless run says nothing on standard error,
    // also without a runtime folder.
    void valuesAsPeopleTypeThem_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("shown");
        QTest::newRow("position as a number") << QStringList{u"--position"_s, u"2"_s} << u"Position"_s << u"Position 2"_s;
        QTest::newRow("position 0 as a number")
            << QStringList{u"--position"_s, u"0"_s} << u"Position"_s << u"Position 0 (directly on processor board)"_s;
        QTest::newRow("position, short wording, spaces around")
            << QStringList{u"--position"_s, u"  position 1 "_s} << u"Position"_s << u"Position 1"_s;
        QTest::newRow("position, whole wording")
            << QStringList{u"--position"_s, u"POSITION 3"_s} << u"Position"_s << u"Position 3"_s;
        QTest::newRow("mode with a space") << QStringList{u"--mode"_s, u" rs 232"_s} << u"Protocol/Mode"_s << u"RS-232"_s;
        QTest::newRow("mode, hyphens") << QStringList{u"--mode"_s, u"2-wire-rs-485"_s} << u"Protocol/Mode"_s
                                       << u"2-Wire RS-485"_s;
        QTest::newRow("mode, short form") << QStringList{u"--mode"_s, u"rs422"_s} << u"Protocol/Mode"_s << u"RS-422"_s;
        QTest::newRow("termination, hyphen") << QStringList{u"--termination"_s, u"terminate-both "_s} << u"Termination"_s
                                             << u"Terminate Both"_s;
        QTest::newRow("position as the lists word it")
            << QStringList{u"--position"_s, u"position 0 (directly on processor board)"_s} << u"Position"_s
            << u"Position 0 (directly on processor board)"_s;
    }

    void valuesAsPeopleTypeThem()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, setting);
        QFETCH(QString, shown);
        const ProgramRun result = run(QStringList{u"--table"_s} + arguments);
        QCOMPARE(result.errors, QString());
        QCOMPARE(result.status, 0);
        QCOMPARE(tableRows(result.output).value(setting).value(0), shown);
    }

    // The font configuration is read by a worker while Qt starts; no way out of the program may
    // leave it to be read a second time, and what needs no window starts no worker.
    void fontConfigurationReadAtMostOnce_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("reads");
        QTest::newRow("version") << QStringList{u"--version"_s} << 0;
        QTest::newRow("help") << QStringList{u"--help"_s} << 0;
        QTest::newRow("mistake") << QStringList{u"--bogus"_s} << 0;
        QTest::newRow("table") << QStringList{u"--table"_s} << 1;
    }

    void fontConfigurationReadAtMostOnce()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, reads);
        // Fontconfig reports each configuration file it loads, on standard output.
        const ProgramRun result = run(arguments, environmentWith(u"FC_DEBUG"_s, u"1024"_s));
        static const QRegularExpression mainFileLoaded(u"^\\s*Loading config file from \\S*/fonts\\.conf$"_s,
                                                       QRegularExpression::MultilineOption);
        QCOMPARE(int(result.output.count(mainFileLoaded)), reads);
    }

    void versionAndHelp()
    {
        const ProgramRun version = run({u"--version"_s});
        QCOMPARE(version.status, 0);
        const QStringList versionLines = version.output.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(versionLines.value(0), u"kx8-settings (Settings) %1"_s.arg(QStringLiteral(SETTINGS_VERSION)));
        QCOMPARE(versionLines.value(1), u"Copyright (C) 2026 Settings developers."_s);
        QVERIFY2(versionLines.value(2).startsWith(u"License: proprietary. It may be installed and run without charge;"_s)
                     && version.output.contains(u"written permission.\n"_s),
                 qPrintable(version.output));
        const ProgramRun help = run({u"--help"_s});
        QCOMPARE(help.status, 0);
        QCOMPARE(help.errors, QString());
        for (const QString &option : {u"--mode"_s, u"--termination"_s, u"--position"_s, u"--paper"_s, u"--sheet"_s, u"--table"_s,
                                      u"--version"_s, u"Exit status"_s})
            QVERIFY2(help.output.contains(option), qPrintable(option));
    }

    // The bash completion offers what the program takes: every option --help lists, and values
    // the program accepts.
    void bashCompletion_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("positions") << QStringList{u"--position"_s, QString()}
                                   << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s};
        QTest::newRow("modes starting with 2") << QStringList{u"--mode"_s, u"2"_s}
                                               << QStringList{u"2-Wire\\ RS-485"_s, u"2W485"_s};
        QTest::newRow("terminations starting with Terminate B")
            << QStringList{u"--termination"_s, u"Terminate\\ B"_s} << QStringList{u"Terminate\\ Both"_s};
        QTest::newRow("options starting with --t") << QStringList{u"--t"_s} << QStringList{u"--termination"_s, u"--table"_s};
        QTest::newRow("modes typed in lower case")
            << QStringList{u"--mode"_s, u"rs"_s} << QStringList{u"RS-232"_s, u"RS-422"_s, u"RS232"_s, u"RS422"_s};
        QTest::newRow("mode in a word opened with a double quote")
            << QStringList{u"--mode"_s, u"\"4-w"_s} << QStringList{u"4-Wire RS-485"_s};
        QTest::newRow("mode in a word opened with a single quote")
            << QStringList{u"--mode"_s, u"'2-W"_s} << QStringList{u"2-Wire RS-485"_s};
        QTest::newRow("termination after --mode=") << QStringList{u"--mode"_s, u"="_s, u"2w485"_s, u"--termination"_s, u"t"_s}
                                                   << QStringList{u"Termination"_s};
        QTest::newRow("termination after two modes, the last counts")
            << QStringList{u"--mode"_s, u"rs232"_s, u"--mode"_s, u"2w485"_s, u"--termination"_s, QString()}
            << QStringList{u"No\\ Termination"_s, u"Termination"_s};
        QTest::newRow("termination after a refused mode")
            << QStringList{u"--mode"_s, u"rs999"_s, u"--termination"_s, QString()} << QStringList{};
        QTest::newRow("papers") << QStringList{u"--paper"_s, QString()} << QStringList{u"a4"_s, u"letter"_s};
        QTest::newRow("paper in upper case") << QStringList{u"--paper"_s, u"L"_s} << QStringList{u"letter"_s};
    }

    void bashCompletion()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offered);
        QCOMPARE(completions(words), offered);
    }

    // Configuration files complete where a file is taken: the one to start from, the two to
    // compare, the one to save; free texts complete nothing.
    void configurationFilesCompleted_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("offered");
        const QStringList configurations{u"Rack 3.KX8"_s, u"boards"_s, u"rack1.kx8"_s};
        QTest::newRow("file to start from") << QStringList{QString()} << configurations;
        QTest::newRow("after an option's value") << QStringList{u"--mode"_s, u"rs232"_s, u"r"_s} << QStringList{u"rack1.kx8"_s};
        QTest::newRow("second file to compare") << QStringList{u"--diff"_s, u"rack1.kx8"_s, QString()} << configurations;
        QTest::newRow("file to save") << QStringList{u"--save"_s, QString()} << configurations;
        QTest::newRow("sheet") << QStringList{u"--sheet"_s, QString()} << QStringList{u"sheet.pdf"_s, u"boards"_s};
        QTest::newRow("label") << QStringList{u"--label"_s, QString()} << QStringList{};
    }

    void configurationFilesCompleted()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offered);
        QTemporaryDir folder;
        for (const QString &name : {u"rack1.kx8"_s, u"Rack 3.KX8"_s, u"sheet.pdf"_s, u"notes.txt"_s})
            QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
        QVERIFY(QDir(folder.path()).mkdir(u"boards"_s));
        QStringList completed = completions(words, folder.path());
        completed.sort();
        offered.sort();
        QCOMPARE(completed, offered);
    }

    // The terminations completed after each mode are exactly those the program takes there, as
    // its own error line lists them.
    void terminationsCompletedAsTheProgramTakesThem_data()
    {
        QTest::addColumn<QStringList>("modeWords"); // as they stand on the line
        QTest::newRow("none: the start-up mode") << QStringList{};
        QTest::newRow("RS-232") << QStringList{u"--mode"_s, u"RS232"_s};
        QTest::newRow("RS-422") << QStringList{u"--mode"_s, u"rs-422"_s};
        QTest::newRow("2-wire RS-485") << QStringList{u"--mode"_s, u"\"2-Wire RS-485\""_s};
        QTest::newRow("4-wire RS-485") << QStringList{u"--mode"_s, u"4w485"_s};
    }

    void terminationsCompletedAsTheProgramTakesThem()
    {
        QFETCH(QStringList, modeWords);
        QStringList completed = completions(modeWords + QStringList{u"--termination"_s, QString()});
        completed.replaceInStrings(u"\\ "_s, u" "_s);
        QStringList arguments = modeWords;
        arguments.replaceInStrings(u"\""_s, QString());
        const ProgramRun refused = run(arguments + QStringList{u"--termination"_s, u"none of them"_s});
        QCOMPARE(refused.status, 2);
        const QStringList allowed = allowedValues(refused.errors);
        QVERIFY2(!allowed.isEmpty(), qPrintable(refused.errors));
        QCOMPARE(completed, allowed);
    }

    // Completion as bash does it on a terminal: what the tab inserts, quotes and all, reaches the
    // program as the value wanted.
    void completionInABashTerminal_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("mode in double quotes") << u"kx8-settings --mode \"4-W\t"_s
                                               << QStringList{u"--mode"_s, u"4-Wire RS-485"_s};
        QTest::newRow("mode in single quotes") << u"kx8-settings --mode '2-w\t"_s
                                               << QStringList{u"--mode"_s, u"2-Wire RS-485"_s};
        QTest::newRow("mode in lower case") << u"kx8-settings --mode rs-4\t"_s << QStringList{u"--mode"_s, u"RS-422"_s};
        QTest::newRow("RS-232's only termination")
            << u"kx8-settings --mode RS232 --termination \t"_s
            << QStringList{u"--mode"_s, u"RS232"_s, u"--termination"_s, u"No Termination"_s};
        QTest::newRow("2-wire termination")
            << u"kx8-settings --mode=2w485 --termination t\t"_s
            << QStringList{u"--mode=2w485"_s, u"--termination"_s, u"Termination"_s};
        QTest::newRow("termination, backslash typed")
            << u"kx8-settings --termination terminate\\ b\t"_s << QStringList{u"--termination"_s, u"Terminate Both"_s};
        QTest::newRow("paper") << u"kx8-settings --paper L\t"_s << QStringList{u"--paper"_s, u"letter"_s};
    }

    void completionInABashTerminal()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, words);
        QCOMPARE(wordsAfterTyping(keys), words);
    }

    // A name that is not UTF-8 is written under its own bytes, whole, with nothing left beside
    // it, and messages show it readably on their one line.
    void fileNameThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("folder"); // made in the scratch folder first
        QTest::addColumn<QByteArray>("name"); // in the scratch folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        QTest::newRow("sheet") << QByteArray() << QByteArray("caf\xe9.pdf") << 0 << QString();
        QTest::newRow("picture in a folder that is not UTF-8 either")
            << QByteArray("d\xe9j\xe0") << QByteArray("d\xe9j\xe0/caf\xe9.png") << 0 << QString();
        QTest::newRow("neither PDF nor PNG")
            << QByteArray() << QByteArray("caf\xe9.txt") << 2 << u"kx8-settings: --sheet: \"%1/caf\\xe9.txt\" must end in .pdf or .png\n"_s;
        QTest::newRow("folder missing")
            << QByteArray() << QByteArray("nowhere\xe9/caf\xe9.pdf") << 1
            << u"kx8-settings: could not write \"%1/nowhere\\xe9/caf\\xe9.pdf\": No such file or directory\n"_s;
    }

    void fileNameThatIsNotUtf8()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(int, status);
        QFETCH(QString, told);
        const QByteArray scratch = QFile::encodeName(m_scratch.filePath(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(QFile::decodeName(scratch)));
        const auto removed = qScopeGuard([&scratch] { removeTree(scratch); });
        if (!folder.isEmpty())
            QVERIFY(::mkdir((scratch + '/' + folder).constData(), 0700) == 0);
        const QByteArray path = scratch + '/' + name;
        QProcessEnvironment environment;
        environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        // The name reaches the program as bytes through the shell, as a user's $'...' does.
        const ProgramRun result = runProgram(u"bash"_s, {u"-c"_s, u"exec \"$0\" --sheet \"$(printf '%b' \"$1\")\""_s,
                                                         QStringLiteral(SETTINGS_PROGRAM), escapedBytes(path)},
                                             environment);
        QCOMPARE(result.status, status);
        QCOMPARE(result.errors, told.isEmpty() ? QString() : told.arg(QFile::decodeName(scratch)));
        if (status != 0)
            return;
        QFile sheet;
        const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY2(descriptor >= 0, path.constData());
        QVERIFY(sheet.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        const QByteArray start = sheet.read(8);
        QVERIFY2(start.startsWith("%PDF") || start.startsWith("\x89PNG"), start.constData());
        const qsizetype slash = path.lastIndexOf('/');
        QCOMPARE(folderEntries(path.first(slash)), QList<QByteArray>{path.sliced(slash + 1)});
    }

    // --help, the bash completion, the manual page and the README list the same options.
    void everyPlaceListsTheSameOptions()
    {
        const QStringList helped = longOptions(run({u"--help"_s}).output);
        QVERIFY(helped.contains(u"--sheet"_s));
        QCOMPARE(longOptions(completions({u"--"_s}).join(u' ')), helped);
        const QString manual = fileText(QStringLiteral(MANUAL_PAGE)).replace(u"\\-"_s, u"-"_s);
        QCOMPARE(longOptions(section(manual, u".SH OPTIONS"_s, u".SH "_s)), helped);
        const QString readme = fileText(QStringLiteral(README_FILE));
        QCOMPARE(longOptions(section(readme, u"| Option |"_s, u"\n\n"_s)), helped);
    }

private:
    QTemporaryDir m_scratch;
};

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
