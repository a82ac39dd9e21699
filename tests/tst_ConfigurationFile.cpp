// A board's configuration kept in a .kx8 file: what the reader takes and what it refuses, in
// its own words; the text the writer gives; and the files as the command line makes, reads and
// compares them, the program run as a shell runs it.
#include "BoardConfiguration.h"
#include "BoardRules.h"
#include "ConfigurationDiff.h"
#include "ConfigurationFile.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using BoardRules::Mode;

namespace {

// The user number Linux systems commonly give the account nobody. It is written out so that the
// child process can switch to it with one system call and no account lookup.
constexpr uid_t Nobody = 65534;

const QByteArray Heading = "KX8-SER configuration, version 2\n";

// Runs the real program as a separate process, so a test sees only what a shell would see: exit
// status, output and error text. SETTINGS_PROGRAM has to be a string literal given by the build,
// because QStringLiteral takes nothing else.
ProgramRun run(const QStringList &arguments)
{
    return runProgram(QStringLiteral(SETTINGS_PROGRAM), arguments);
}

// A root user reads any file: an unreadable one is tried as nobody, from a copy of the program
// that nobody may run.
ProgramRun runAsNobody(const QStringList &arguments, const QString &folder)
{
    // The copy goes into the caller's folder, which other users must be able to enter. QFile::copy
    // carries the permissions over, so the copy can be executed like its source. A copy already
    // there is used again, since QFile::copy does not overwrite.
    const QString copy = QDir(folder).filePath(u"kx8-settings"_s);
    if (!QFile::exists(copy) && !QFile::copy(QStringLiteral(SETTINGS_PROGRAM), copy))
        return {};
    return runProgram(copy, arguments, {}, [](QProcess &process) {
        // This runs in the child between fork and exec, where only async-signal-safe calls are
        // allowed; setresuid and _exit both are. Setting the real, effective and saved user
        // together leaves no way back to root. If the switch fails the child must stop here: going
        // on as root, it could read the locked file. _exit also skips the parent's exit handlers
        // and buffers.
        process.setChildProcessModifier([] {
            if (setresuid(Nobody, Nobody, Nobody) != 0)
                _exit(127);
        });
    });
}

// A file that does not open gives a marker text instead of empty bytes, so a comparison with
// expected content fails and shows why. Two files that both fail to open would compare equal, so
// one of them has to be checked against known text first.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Opening for writing empties an existing file, so tests can reuse a name from row to row. The
// QFile closes on return, which hands its bytes to the system before a program run reads them.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A configuration in the words a test reads: "2-Wire RS-485 | Termination | Position 2 | label
// | site | note".
QString described(const BoardConfiguration &configuration)
{
    // All six parts are always joined, empty ones too. A configuration without free texts
    // therefore ends in "|  |  | ", and a text that lands in the wrong field shows up as a
    // difference.
    return QStringList{configuration.modeName(), configuration.terminationName(), configuration.positionName(),
                       configuration.notes.label, configuration.notes.site, configuration.notes.note}
        .join(u" | "_s);
}

// Every choice a person can make: each mode with each termination it offers, at each position.
QList<BoardConfiguration> everyChoice()
{
    // The termination is an index into the list of its own mode, so the same number can mean
    // different things in two modes. Eleven pairs of mode and termination at four positions give
    // the 44 choices.
    QList<BoardConfiguration> choices;
    for (const BoardRules::ModeFacts &mode : BoardRules::Modes()) {
        for (int termination = 0; termination < mode.terminations.size(); ++termination) {
            for (int position = 0; position < 4; ++position)
                choices << BoardConfiguration{.mode = mode.mode, .termination = termination, .stackPosition = position};
        }
    }
    return choices;
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot of the same name ending in _data exists,
// that one fills a table first and the test then runs once for each row. The tests on files share
// one scratch folder and write the files they need themselves, so none depends on what another
// left there.
class tst_ConfigurationFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails, so they can use
    // the scratch folder without checking it again.
    void initTestCase() { QVERIFY(m_scratch.isValid()); }

    // Files as people make them by hand or with other editors read as meant.
    void readsWhatAPersonWrites_data()
    {
        // Each row must stream its values in the order and with the types of these columns,
        // because QFETCH takes them out by name and type.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("read");
        QTest::newRow("as written") << Heading + "mode = 2-Wire RS-485\ntermination = Termination\nposition = Position 2\n"
                                    << u"2-Wire RS-485 | Termination | Position 2 |  |  | "_s;
        // Chopping the heading's line feed lets the first line end in a carriage return and line
        // feed as well, so the reader must recognise the heading with either line end.
        QTest::newRow("Windows line ends") << Heading.chopped(1) + "\r\nmode = RS-422\r\ntermination = Terminate Both\r\n"
                                                                   "position = Position 1\r\n"
                                           << u"RS-422 | Terminate Both | Position 1 |  |  | "_s;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + Heading + "mode = RS-232\ntermination = No Termination\n"
                                                                       "position = Position 3\n"
                                         << u"RS-232 | No Termination | Position 3 |  |  | "_s;
        // Values are taken in either case, as "terminate receive" and "4w485" show, while keys are
        // not; a refused row below has "Mode". The termination stands before the mode here, so it
        // can only be judged once the mode is known.
        QTest::newRow("spaces, tabs, other order, comments, no last line feed")
            << "  " + Heading + "# rack 3\n\n\tposition=3   \n  termination\t=  terminate receive \n   # mode next\n"
                                "mode =4w485"
            << u"4-Wire RS-485 | Terminate Receive | Position 3 |  |  | "_s;
        QTest::newRow("short forms") << Heading + "mode = 2W485\ntermination = no termination\nposition = 0\n"
                                     << u"2-Wire RS-485 | No Termination | Position 0 (directly on processor board) |  |  | "_s;
        QTest::newRow("free texts quoted and escaped")
            << Heading + "mode = RS-422\ntermination = No Termination\nposition = 1\nlabel = \"Rack \\\"3\\\"\"\n"
                         "site = \"  Hall\\t7  \"\nnote = \"first\\nsecond \\\\ \\x01 # not a comment\"\n"
            << u"RS-422 | No Termination | Position 1 | Rack \"3\" |   Hall\t7   | first\nsecond \\ \x01 # not a comment"_s;
        // A quote that is not the first character of a value is ordinary text, so "left" keeps its
        // quotes. Non-ASCII text needs no escapes.
        QTest::newRow("free texts as typed, unquoted")
            << Heading + "mode = RS-422\ntermination = No Termination\nposition = 1\nlabel = Rack 3 \"left\"\n"
                         "site = Größe Halle — 北\n"
            << u"RS-422 | No Termination | Position 1 | Rack 3 \"left\" | Größe Halle — 北 | "_s;
        // Version 1 differs in its keys: "Protocol/Mode", "Termination" and "Position" with
        // capitals. The values are worded as in version 2.
        QTest::newRow("version 1: the table's names for the settings")
            << QByteArray("KX8-SER configuration, version 1\r\nProtocol/Mode = RS-422\r\nTermination = Terminate "
                          "Transmit\r\nPosition = Position 2\r\n")
            << u"RS-422 | Terminate Transmit | Position 2 |  |  | "_s;
    }

    void readsWhatAPersonWrites()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, read);
        // The bytes are parsed directly, so no file named board.kx8 has to exist; the name serves
        // only to begin error messages.
        const ConfigurationFile::Reading reading = ConfigurationFile::parse(bytes, u"board.kx8"_s);
        // Comparing the error first makes a failure show the reader's own message. QVERIFY leaves
        // the test when there is no configuration, so the dereference after it cannot reach an
        // empty value.
        QCOMPARE(reading.error, QString());
        QVERIFY(reading.configuration);
        QCOMPARE(described(*reading.configuration), read);
    }

    // Each thing the reader cannot take is one line naming the file, the line and what is
    // allowed.
    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray choices = "mode = RS-422\ntermination = No Termination\nposition = 1\n";
        QTest::newRow("empty file")
            << QByteArray() << u"b.kx8:1: not a KX8-SER configuration; its first line must be \"KX8-SER configuration, version 2\""_s;
        QTest::newRow("another file's first line")
            << QByteArray("[Settings]\nmode = RS-422\n")
            << u"b.kx8:1: not a KX8-SER configuration; its first line must be \"KX8-SER configuration, version 2\""_s;
        // A first line with a version too high gets a message of its own, so a person learns that
        // a newer program wrote the file instead of being told it is no configuration.
        QTest::newRow("newer version") << "KX8-SER configuration, version 3\n" + choices
                                       << u"b.kx8:1: written in version 3 of the format by a newer program; this one reads versions 1 to 2"_s;
        QTest::newRow("version 0") << "KX8-SER configuration, version 0\n" + choices
                                   << u"b.kx8:1: there is no version 0 of the format; versions are 1 to 2"_s;
        QTest::newRow("unknown key") << Heading + choices + "colour = red\n"
                                     << u"b.kx8:5: unknown key \"colour\"; allowed: \"mode\", \"termination\", \"position\", "
                                        "\"label\", \"site\", \"note\""_s;
        QTest::newRow("key in another case") << Heading + "Mode = RS-422\n"
                                             << u"b.kx8:2: unknown key \"Mode\"; allowed: \"mode\", \"termination\", "
                                                "\"position\", \"label\", \"site\", \"note\""_s;
        QTest::newRow("version 1 knows no free texts")
            << QByteArray("KX8-SER configuration, version 1\nlabel = x\n")
            << u"b.kx8:2: unknown key \"label\"; allowed: \"Protocol/Mode\", \"Termination\", \"Position\""_s;
        QTest::newRow("duplicate key") << Heading + choices + "\nposition = 2\n"
                                       << u"b.kx8:6: \"position\" is given again (first on line 4); give each key once"_s;
        QTest::newRow("missing key") << Heading + "mode = RS-422\nposition = 1\n"
                                     << u"b.kx8:3: no \"termination\" line; a configuration gives \"mode\", \"termination\", "
                                        "\"position\""_s;
        QTest::newRow("missing key, named as version 1 names it")
            << QByteArray("KX8-SER configuration, version 1\nProtocol/Mode = RS-422\nPosition = 1\n")
            << u"b.kx8:3: no \"Termination\" line; a configuration gives \"Protocol/Mode\", \"Termination\", "
               "\"Position\""_s;
        QTest::newRow("no equals sign") << Heading + "mode RS-422\n"
                                        << u"b.kx8:2: not a \"key = value\" line or a comment; keys: \"mode\", "
                                           "\"termination\", \"position\", \"label\", \"site\", \"note\""_s;
        QTest::newRow("value not in the list")
            << Heading + "mode = RS-485\ntermination = No Termination\nposition = 1\n"
            << u"b.kx8:2: \"RS-485\" is not a mode; allowed: \"RS-232\", \"RS-422\", \"2-Wire RS-485\", \"4-Wire RS-485\" "
               "(or RS232, RS422, 2W485, 4W485)"_s;
        QTest::newRow("termination the mode does not offer")
            << Heading + "termination = Terminate Both\nmode = 2-Wire RS-485\nposition = 1\n"
            << u"b.kx8:2: \"Terminate Both\" is not offered in \"2-Wire RS-485\"; allowed: \"No Termination\", "
               "\"Termination\""_s;
        QTest::newRow("RS-232 has no termination")
            << Heading + "mode = RS-232\ntermination = Terminate Transmit\nposition = 1\n"
            << u"b.kx8:3: \"Terminate Transmit\" is not offered in \"RS-232\"; allowed: \"No Termination\""_s;
        // The digits are listed in counting order, but the names come in the order 0, 2, 1, 3. The
        // message is compared whole, so a change to that order shows here.
        QTest::newRow("position out of range")
            << Heading + "mode = RS-422\ntermination = No Termination\nposition = -1\n"
            << u"b.kx8:4: \"-1\" is not a position; allowed: 0, 1, 2, 3 or \"Position 0 (directly on processor board)\", "
               "\"Position 2\", \"Position 1\", \"Position 3\""_s;
        QTest::newRow("empty value") << Heading + "mode =\ntermination = No Termination\nposition = 1\n"
                                     << u"b.kx8:2: \"\" is not a mode; allowed: \"RS-232\", \"RS-422\", \"2-Wire RS-485\", "
                                        "\"4-Wire RS-485\" (or RS232, RS422, 2W485, 4W485)"_s;
        QTest::newRow("text without its closing quote") << Heading + choices + "label = \"Rack 3\n"
                                                        << u"b.kx8:5: \"label\": the text has no closing quote"_s;
        QTest::newRow("unknown escape") << Heading + choices + "note = \"a\\qb\"\n"
                                        << u"b.kx8:5: \"note\": unknown escape \\q; allowed: \\\\, \\\", \\n, \\r, \\t, \\xHH"_s;
        QTest::newRow("short hexadecimal escape") << Heading + choices + "note = \"a\\x4\"\n"
                                                  << u"b.kx8:5: \"note\": \\x takes two hexadecimal digits"_s;
        QTest::newRow("quote inside a quoted text") << Heading + choices + "site = \"a\"b\"\n"
                                                    << u"b.kx8:5: \"site\": a quote inside the text must be written \\\""_s;
        // The byte E9 is é in Latin-1, but in UTF-8 it opens a three-byte character. The line feed
        // after it breaks that sequence.
        QTest::newRow("not UTF-8") << Heading + choices + "label = caf\xe9\n"
                                   << u"b.kx8:5: not UTF-8 text; a configuration file is plain UTF-8 text"_s;
        // The length is given because the zero bytes would otherwise end the literal early. Byte
        // 89 cannot start a UTF-8 character, and the expected message shows that the encoding is
        // judged before the heading.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << u"b.kx8:1: not UTF-8 text; a configuration file is plain UTF-8 text"_s;
        // The 7 covers the six characters of RS-422 and the zero byte after them. The replacement
        // is made in a copy, since replace changes the array it is called on.
        QTest::newRow("a control character") << Heading + QByteArray(choices).replace("RS-422", QByteArray("RS-422\0", 7))
                                             << u"b.kx8:2: a control character; a configuration file is plain text"_s;
        // The comment line alone exceeds the limit, so text the reader would otherwise skip still
        // counts towards the size. The error has no line number because the file is refused as a
        // whole.
        QTest::newRow("larger than 64 KiB")
            << Heading + choices + "# " + QByteArray(64 * 1024, 'x') + "\n"
            << u"b.kx8: larger than a configuration file can be (64 KiB)"_s;
    }

    void refusesWhatItCannotRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const ConfigurationFile::Reading reading = ConfigurationFile::parse(bytes, u"b.kx8"_s);
        QCOMPARE(reading.error, error);
        // A refused file yields no configuration at all, so a caller cannot go on with one that is
        // half filled.
        QVERIFY(!reading.configuration);
    }

    // Free texts keep any Unicode, quotes, backslashes, line breaks and spaces at their ends.
    void freeTextsSurviveTheFile()
    {
        // The texts gather what a careless writer would lose: spaces and a byte-order mark at the
        // end, a character outside the 16-bit range, direction marks, control characters and a
        // final backslash just before the closing quote.
        const BoardConfiguration configuration{
            .mode = Mode::TwoWireRS485,
            .termination = 1,
            .stackPosition = 3,
            .notes = {.label = u" \"Rack\" 3\\4 "_s,
                      .site = u"Größe Halle — 北区 \U0001F50C \u202Eעברית\u202C \uFEFF"_s,
                      .note = u"line 1\nline 2\r\n\ttabbed # = \x01\x7f end\\"_s}};
        const QByteArray text = ConfigurationFile::text(configuration);
        // Seven line feeds are the heading, three choices and three free texts. More would mean
        // that a line break in a text was written raw, where the reader would take the rest for a
        // new line of the file.
        QVERIFY2(!text.contains('\t') && text.count('\n') == 7, text.constData());
        const ConfigurationFile::Reading reading = ConfigurationFile::parse(text, u"notes.kx8"_s);
        QCOMPARE(reading.error, QString());
        QVERIFY(reading.configuration);
        // The described texts come first because QCOMPARE prints both sides when they differ. The
        // equality after it also covers whatever the description might not show.
        QCOMPARE(described(*reading.configuration), described(configuration));
        QVERIFY(*reading.configuration == configuration);
    }

    // The written text: the format's line, the three choices as the lists word them in one
    // order, then only the free texts that are not empty.
    void writesOneFixedText()
    {
        // Termination 3 is the index of "Terminate Both" in the RS-422 list. The file holds the
        // wording, not the number.
        BoardConfiguration configuration{.mode = Mode::RS422, .termination = 3, .stackPosition = 2};
        QCOMPARE(ConfigurationFile::text(configuration),
                 Heading + "mode = RS-422\ntermination = Terminate Both\nposition = Position 2\n");
        configuration.notes.site = u"Hall 7"_s;
        QCOMPARE(ConfigurationFile::text(configuration),
                 Heading + "mode = RS-422\ntermination = Terminate Both\nposition = Position 2\nsite = \"Hall 7\"\n");
    }

    // Files the reader cannot open say why, with the file's name.
    void filesThatDoNotOpen()
    {
        const QString folder = m_scratch.filePath(u"folder.kx8"_s);
        QVERIFY(QDir().mkpath(folder));
        // These errors go from the file's name straight to the reason, with no line number,
        // because no line was read.
        QCOMPARE(ConfigurationFile::read(folder).error, folder + u": a folder, not a configuration file"_s);
        const QString missing = m_scratch.filePath(u"missing.kx8"_s);
        QCOMPARE(ConfigurationFile::read(missing).error, missing + u": No such file or directory"_s);
    }

    // Each of the 44 choices: options -> file -> window -> file gives the same bytes, and the
    // table of the file is the table of the options.
    void everyChoiceRoundTrips_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("termination");
        QTest::addColumn<int>("position");
        // Mode travels through the table as an int and is turned back in the test. The row is
        // named by the words of the choice, so a failure says which of them broke.
        for (const BoardConfiguration &choice : everyChoice()) {
            QTest::addRow("%s, %s, %d", qPrintable(choice.modeName()), qPrintable(choice.terminationName()),
                          choice.stackPosition)
                << int(choice.mode) << choice.termination << choice.stackPosition;
        }
    }

    void everyChoiceRoundTrips()
    {
        QFETCH(int, mode);
        QFETCH(int, termination);
        QFETCH(int, position);
        const BoardConfiguration choice{.mode = Mode(mode), .termination = termination, .stackPosition = position};
        const QString made = m_scratch.filePath(u"made.kx8"_s);
        const QString again = m_scratch.filePath(u"again.kx8"_s);
        // Saving and printing the table in one run gives both results from the same options, so
        // the second run can be compared with each.
        const ProgramRun fromOptions = run({u"--mode"_s, choice.modeName(), u"--termination"_s, choice.terminationName(),
                                            u"--position"_s, QString::number(position), u"--save"_s, made, u"--table"_s});
        QCOMPARE(fromOptions.errors, QString());
        QCOMPARE(fromOptions.status, 0);
        // This check against the expected text must precede the comparison of the two files below,
        // which alone would also pass if neither could be opened.
        QCOMPARE(fileBytes(made), ConfigurationFile::text(choice));
        const ProgramRun fromFile = run({made, u"--save"_s, again, u"--table"_s});
        QCOMPARE(fromFile.errors, QString());
        QCOMPARE(fromFile.status, 0);
        QCOMPARE(fileBytes(again), fileBytes(made));
        QCOMPARE(fromFile.output, fromOptions.output);
        // The spaces are the table's own column padding, so this also breaks when the layout of
        // the table changes.
        QVERIFY(fromFile.output.contains(u"Position              "_s + choice.positionName()));
    }

    // Options given with a file change its values; a new mode carries the termination over as
    // the window does.
    void optionsOverrideTheFile_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("nothing") << QStringList{}
                                 << Heading + "mode = RS-422\ntermination = Terminate Both\nposition = Position 1\n"
                                              "label = \"Rack 3\"\n";
        QTest::newRow("position") << QStringList{u"--position"_s, u"3"_s}
                                  << Heading + "mode = RS-422\ntermination = Terminate Both\nposition = Position 3\n"
                                               "label = \"Rack 3\"\n";
        // "Terminate Both" is not offered in 2-wire mode. The option changes it to "Termination"
        // instead of making the file's value an error.
        QTest::newRow("mode carries the termination")
            << QStringList{u"--mode"_s, u"2w485"_s}
            << Heading + "mode = 2-Wire RS-485\ntermination = Termination\nposition = Position 1\nlabel = \"Rack 3\"\n";
        QTest::newRow("termination checked against the file's mode")
            << QStringList{u"--termination"_s, u"Terminate Receive"_s}
            << Heading + "mode = RS-422\ntermination = Terminate Receive\nposition = Position 1\nlabel = \"Rack 3\"\n";
        // An empty label given as an option removes the label line from the saved file. The line
        // break in the note is written as an escape, so the note stays on one line.
        QTest::newRow("free texts") << QStringList{u"--label"_s, QString(), u"--note"_s, u"new\nboard"_s}
                                    << Heading + "mode = RS-422\ntermination = Terminate Both\nposition = Position 1\n"
                                                 "note = \"new\\nboard\"\n";
    }

    void optionsOverrideTheFile()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, saved);
        const QString original = m_scratch.filePath(u"original.kx8"_s);
        const QString result = m_scratch.filePath(u"result.kx8"_s);
        // The position is a bare digit and the label is unquoted on purpose. Even the row without
        // options shows that saving rewrites them in the fixed form, as "Position 1" and "Rack 3"
        // in quotes.
        QVERIFY(writeBytes(original, Heading + "mode = RS-422\ntermination = Terminate Both\nposition = 1\n"
                                               "label = Rack 3\n"));
        const ProgramRun saving = run(QStringList{original} + options + QStringList{u"--save"_s, result});
        QCOMPARE(saving.errors, QString());
        QCOMPARE(fileBytes(result), saved);
    }

    // A file that does not read: one line, status 1, nothing written, with or without a window.
    void badFileFromTheCommandLine_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // none: a folder of that name
        QTest::addColumn<QString>("told"); // after "kx8-settings: <file>"
        QTest::newRow("bad value") << Heading + "mode = RS-9\ntermination = No Termination\nposition = 1\n"
                                   << u":2: \"RS-9\" is not a mode; allowed:"_s;
        QTest::newRow("empty file") << QByteArray() << u":1: not a KX8-SER configuration"_s;
        QTest::newRow("a folder") << QByteArray() << u": a folder, not a configuration file"_s;
    }

    void badFileFromTheCommandLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        // The row's name goes into the file name, so the folder made for one row cannot stand in
        // the way of a file written for another.
        const QString bad = m_scratch.filePath(u"bad-%1.kx8"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(told.startsWith(u": a folder"_s) ? QDir().mkpath(bad) : writeBytes(bad, bytes));
        const QString saved = m_scratch.filePath(u"never.kx8"_s);
        const QString sheet = m_scratch.filePath(u"never.pdf"_s);
        // The three calls are the file alone, the file with two outputs to write, and an option
        // before the file. In the last, --mode would replace the bad "RS-9", but the file has to
        // read before options apply, so it is still refused.
        for (const QStringList &arguments : {QStringList{bad}, QStringList{bad, u"--save"_s, saved, u"--sheet"_s, sheet},
                                             QStringList{u"--table"_s, bad, u"--mode"_s, u"rs232"_s}}) {
            const ProgramRun result = run(arguments);
            QCOMPARE(result.status, 1);
            QCOMPARE(result.output, QString());
            QCOMPARE(result.errorLines().size(), 1);
            // Only the beginning is compared, since the complete messages are checked against the
            // parser above.
            QVERIFY2(result.errors.startsWith(u"kx8-settings: "_s + bad + told), qPrintable(result.errors));
            // No other test uses these two names, so a file found here can only have been written
            // by a run that should have stopped.
            QVERIFY(!QFile::exists(saved));
            QVERIFY(!QFile::exists(sheet));
        }
    }

    void unreadableFile()
    {
        // A folder of its own is needed because QTemporaryDir makes one that only its owner can
        // enter. Opening this one to all lets nobody reach the program's copy and the file, while
        // the shared scratch folder stays closed.
        QTemporaryDir open;
        QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                       | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const QString file = open.filePath(u"locked.kx8"_s);
        QVERIFY(writeBytes(file, ConfigurationFile::text(BoardConfiguration{})));
        // With write permission alone even the owner cannot read the file. It has to be written
        // before this, and root ignores the setting, hence the choice of user below.
        QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
        const QStringList arguments{file, u"--table"_s};
        const ProgramRun result = getuid() == 0 ? runAsNobody(arguments, open.path()) : run(arguments);
        QCOMPARE(result.errors, u"kx8-settings: %1: Permission denied\n"_s.arg(file));
        QCOMPARE(result.status, 1);
        QCOMPARE(result.output, QString());
    }

    // --diff: what to move on a board set up as the first file to set it up as the second, in
    // the words of the sheet; status 0 alike, 1 different, 2 trouble.
    void diff_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        // Builds a complete file from words put in as they stand, so rows can use short spellings.
        // Extra lines must bring their own line feeds.
        const auto file = [](const char *mode, const char *termination, const char *position, const char *more = "") {
            return Heading + "mode = " + mode + "\ntermination = " + termination + "\nposition = " + position + "\n" + more;
        };
        // The bytes of the two files differ but both read as the same choices, so the result is
        // status 0 and no output. The comparison is of configurations, not of text.
        QTest::newRow("alike, written differently")
            << file("RS-422", "Terminate Both", "1") << file("rs422", "terminate both", "Position 1") << 0 << QString();
        // Rows 2 and 4 are not named because both modes want them alike: row 2 on the upper pins
        // (422 or 232), row 4 on the lower pins (422 or 232 or 4-wire 485).
        QTest::newRow("RS-232 to RS-422: rows 1 and 3 up")
            << file("RS-232", "No Termination", "0") << file("RS-422", "No Termination", "0") << 1
            << u"Mode jumper A–H, row 1: move the shunt from the lower pins (232) to the upper pins (485 or 422)\n"
               "Mode jumper A–H, row 3: move the shunt from the lower pins (232 or 2-wire 485) to the upper pins "
               "(422 or 4-wire 485)\n"_s;
        QTest::newRow("RS-422 to 2-wire: rows 2 and 3 down, row 4 up")
            << file("RS-422", "No Termination", "0") << file("2W485", "No Termination", "0") << 1
            << u"Mode jumper A–H, row 2: move the shunt from the upper pins (422 or 232) to the lower pins (485)\n"
               "Mode jumper A–H, row 3: move the shunt from the upper pins (422 or 4-wire 485) to the lower pins "
               "(232 or 2-wire 485)\n"
               "Mode jumper A–H, row 4: move the shunt from the lower pins (422 or 232 or 4-wire 485) to the upper "
               "pins (2-wire 485)\n"_s;
        QTest::newRow("termination on and off")
            << file("4W485", "Terminate Transmit", "0") << file("4W485", "Terminate Receive", "0") << 1
            << u"RX Term A–H: move the shunt from the lower pins (OFF) to the upper pins (ON)\n"
               "TX Term A–H: move the shunt from the upper pins (ON) to the lower pins (OFF)\n"_s;
        // A switch that is OFF adds to the position: switch 1 adds 1 and switch 2 adds 2. Position
        // 0 has both ON and position 3 both OFF. From 1 to 2, switch 1 goes ON and switch 2 goes
        // OFF.
        QTest::newRow("position 0 to 3: both switches off")
            << file("RS-232", "No Termination", "0") << file("RS-232", "No Termination", "3") << 1
            << u"DIP switch: switch 1 from ON to OFF\nDIP switch: switch 2 from ON to OFF\n"_s;
        QTest::newRow("position 1 to 2: each switch turns")
            << file("RS-232", "No Termination", "1") << file("RS-232", "No Termination", "2") << 1
            << u"DIP switch: switch 1 from OFF to ON\nDIP switch: switch 2 from ON to OFF\n"_s;
        // From position 1 to 3 only switch 2 moves, as switch 1 is already OFF. Texts are shown
        // quoted and escaped, so each change keeps to one line, and an empty text appears as
        // (none) without quotes.
        QTest::newRow("free texts after the moves")
            << file("RS-232", "No Termination", "1", "label = Rack 1\nnote = \"x\\ny\"\n")
            << file("RS-232", "No Termination", "3", "label = Rack 2\nsite = Hall\n") << 1
            << u"DIP switch: switch 2 from ON to OFF\nLabel: \"Rack 1\" -> \"Rack 2\"\nSite: (none) -> \"Hall\"\n"
               "Note: \"x\\ny\" -> (none)\n"_s;
    }

    void diff()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, status);
        QFETCH(QString, output);
        const QString fromFile = m_scratch.filePath(u"from.kx8"_s);
        const QString toFile = m_scratch.filePath(u"to.kx8"_s);
        QVERIFY(writeBytes(fromFile, from) && writeBytes(toFile, to));
        // The order of the files matters: the first is how the board is set now, the second how it
        // should be. Swapped, each move would read the other way round.
        const ProgramRun result = run({u"--diff"_s, fromFile, toFile});
        QCOMPARE(result.errors, QString());
        QCOMPARE(result.output, output);
        QCOMPARE(result.status, status);
    }

    void diffOfABadFile()
    {
        const QString good = m_scratch.filePath(u"good.kx8"_s);
        const QString bad = m_scratch.filePath(u"bad.kx8"_s);
        QVERIFY(writeBytes(good, ConfigurationFile::text(BoardConfiguration{})));
        QVERIFY(writeBytes(bad, Heading + "mode = RS-232\n"));
        // The bad file is tried in both places, and the error must name it each time. The status
        // is 2 because 1 already means that the files differ.
        for (const QStringList &files : {QStringList{good, bad}, QStringList{bad, good}}) {
            const ProgramRun result = run(QStringList{u"--diff"_s} + files);
            QCOMPARE(result.status, 2);
            QCOMPARE(result.output, QString());
            QCOMPARE(result.errors, u"kx8-settings: %1:2: no \"termination\" line; a configuration gives \"mode\", "
                                    "\"termination\", \"position\"\n"_s.arg(bad));
        }
        // The same good file is given twice, so nothing but the extra option can cause the
        // trouble.
        const ProgramRun withOption = run({u"--diff"_s, good, good, u"--table"_s});
        QCOMPARE(withOption.status, 2);
        QVERIFY2(withOption.errors.contains(u"--diff takes no other option; --table given"_s), qPrintable(withOption.errors));
    }

    // Every choice's changes name each moved jumper once and nothing when the choice is kept.
    void changesBetweenEveryTwoChoices()
    {
        // All 44 × 44 = 1936 pairs are tried, each choice with itself included. The function is
        // called directly, since starting the program for every pair would take far longer.
        const QList<BoardConfiguration> choices = everyChoice();
        for (const BoardConfiguration &from : choices) {
            for (const BoardConfiguration &to : choices) {
                QStringList changes = configurationChanges(from, to);
                // This holds both ways: equal choices give no changes, and choices that differ in
                // anything give at least one.
                QCOMPARE(changes.isEmpty(), from == to);
                // removeDuplicates returns how many entries it took out, so 0 means that no line
                // came twice. It alters the list, which is why changes is not const.
                QCOMPARE(changes.removeDuplicates(), 0);
            }
        }
    }

private:
    // The folder and everything in it are deleted when the test object is destroyed.
    QTemporaryDir m_scratch;
};

// Makes a main with a QCoreApplication, so the tests themselves need no display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_ConfigurationFile)
#include "tst_ConfigurationFile.moc"
