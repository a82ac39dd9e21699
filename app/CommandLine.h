#pragma once
// The program's command line: the choices to make (--mode, --termination, --position, in the
// lists' own wording) and what to do with them: write the settings sheet (--sheet FILE), print
// the settings as a table (--table), or open the window with the choices made. --help and
// --version tell about the program.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class QTextStream;
class TMainForm;

class CommandLine
{
public:
    // Exit statuses besides success.
    static constexpr int WriteFailed = 1;
    static constexpr int BadArguments = 2;

    CommandLine();

    // True when the arguments (the program's name first) ask for no window: the sheet, the
    // table, the help or the version. Readable before the application object exists.
    static bool needsNoWindow(const QStringList &arguments);
    // Has the application object that follows run on the offscreen platform, which needs no
    // display; a choice of offscreen already made (with its settings) stands.
    static void chooseWindowlessPlatform();

    // Reads the arguments, the program's name first. False when they do not parse, take a
    // positional argument or name a sheet file that is neither PDF nor PNG; error() says why.
    bool parse(const QStringList &arguments);
    QString error() const { return FError; }

    bool helpAsked() const;
    bool versionAsked() const;
    QString helpText() const { return FParser.helpText(); }
    // Neither the sheet nor the table nor the help nor the version is asked for.
    bool opensWindow() const;

    // Makes the chosen settings on the form as a user's picks make them, through the form's own
    // handlers: the mode first, then the termination from the list that the mode leaves, then
    // the position. Returns a one-line error naming the allowed values, or an empty string when
    // every value was one of the choices.
    QString makeChoices(TMainForm &form) const;

    // Writes the sheet and prints the table to output, as asked, from the form's settings.
    // Returns a one-line error when the sheet could not be written, or an empty string.
    QString writeOutputs(const TMainForm &form, QTextStream &output) const;

private:
    QCommandLineParser FParser;
    QCommandLineOption FMode;
    QCommandLineOption FTermination;
    QCommandLineOption FPosition;
    QCommandLineOption FSheet;
    QCommandLineOption FTable;
    QCommandLineOption FHelp;
    QCommandLineOption FVersion;
    QString FError;
};
