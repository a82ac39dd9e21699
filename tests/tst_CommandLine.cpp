// The command line as a user meets it on a machine without a display (ssh, cron, a container):
// the program itself runs as a shell starts it, and its status, its standard output and its
// standard error are read back.
#include "ProgramRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

// What the bash completion offers for the words typed so far, the last one being completed.
QStringList completions(const QStringList &words)
{
    QStringList quotedWords;
    for (const QString &word : words)
        quotedWords << u'\'' + word + u'\'';
    const QString script = u"source '%1'; COMP_WORDS=(kx8-settings %2); COMP_CWORD=%3; _kx8_settings; "
                           "printf '%s\\n' \"${COMPREPLY[@]}\""_s.arg(QStringLiteral(COMPLETION_FILE),
                                                                       quotedWords.join(u' '))
                               .arg(words.size());
    QProcess bash;
    bash.start(u"bash"_s, {u"--norc"_s, u"-c"_s, script});
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0)
        return {u"bash failed: "_s + QString::fromLocal8Bit(bash.readAllStandardError())};
    return QString::fromLocal8Bit(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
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
        QTest::newRow("option misspelt") << QStringList{u"--shet"_s, u"x.pdf"_s} << QStringList{u"'shet'"_s, tryHelp};
        QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << QStringList{u"'bogus'"_s, tryHelp};
        QTest::newRow("value missing") << QStringList{u"--mode"_s} << QStringList{u"mode"_s, tryHelp};
        QTest::newRow("stray argument") << QStringList{u"stray"_s} << QStringList{u"\"stray\""_s, tryHelp};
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

    // The window without a display: one line that says what works instead, status 1, no abort.
    void windowWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::newRow("no display named") << QStringList{} << QString();
        QTest::newRow("choices for the window") << QStringList{u"--mode"_s, u"rs422"_s} << QString();
        // No X server listens there: Qt's platform plugin fails to start.
        QTest::newRow("display that does not answer") << QStringList{} << u":187"_s;
    }

    void windowWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        const ProgramRun result =
            run(arguments, display.isEmpty() ? QProcessEnvironment() : environmentWith(u"DISPLAY"_s, display));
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
        QCOMPARE(version.output, u"Settings %1\n"_s.arg(QStringLiteral(SETTINGS_VERSION)));
        const ProgramRun help = run({u"--help"_s});
        QCOMPARE(help.status, 0);
        QCOMPARE(help.errors, QString());
        for (const QString &option : {u"--mode"_s, u"--termination"_s, u"--position"_s, u"--sheet"_s, u"--table"_s,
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
    }

    void bashCompletion()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offered);
        QCOMPARE(completions(words), offered);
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
