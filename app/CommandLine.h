#pragma once
// The program's command line: the choices to make (--mode, --termination, --position, in the
// lists' own wording or the short forms people type) and what to do with them: write the
// settings sheet (--sheet FILE), print the settings as a table (--table), or open the window
// with the choices made. --help and --version tell about the program. Everything is read and
// checked before any application object exists, so a mistake is told the same way with or
// without a display.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

class TMainForm;

class CommandLine
{
public:
    // Exit statuses besides success.
    static constexpr int Failed = 1; // no display for the window, or an output not written
    static constexpr int BadArguments = 2;

    CommandLine();

    // Reads the arguments, the program's name first, and checks every value against the
    // board's lists. False when they do not parse, take a positional argument, name a sheet file
    // that is neither PDF nor PNG, or give a value that is not one of the choices; error() says
    // why in one line. Needs no application object.
    bool parse(const QStringList &arguments);
    QString error() const { return FError; }

    bool helpAsked() const;
    bool versionAsked() const;
    // Needs an application object, whose name and version it tells.
    QString helpText() const { return FParser.helpText(); }
    // Neither the sheet nor the table nor the help nor the version is asked for.
    bool opensWindow() const;

    // Has the application object that follows run on the offscreen platform, which needs no
    // display; a choice of offscreen already made (with its settings) stands.
    static void chooseWindowlessPlatform();

    // Makes the chosen settings on the form as a user's picks make them, through the form's own
    // handlers: the mode first, then the termination from the list that the mode leaves, then
    // the position.
    void makeChoices(TMainForm &form) const;

    // Writes the sheet and prints the table to standard output, as asked, from the form's
    // settings. Returns a one-line error when either could not be written, or an empty string.
    QString writeOutputs(const TMainForm &form) const;

private:
    QString checkChoices();

    QCommandLineParser FParser;
    QCommandLineOption FMode;
    QCommandLineOption FTermination;
    QCommandLineOption FPosition;
    QCommandLineOption FSheet;
    QCommandLineOption FTable;
    QCommandLineOption FHelp;
    QCommandLineOption FVersion;
    QString FError;
    // Indices into the mode list, the termination list the mode offers and the position list.
    std::optional<int> FModeIndex;
    std::optional<int> FTerminationIndex;
    std::optional<int> FPositionIndex;
};

// Writes text to standard output and flushes it. Returns a one-line error when the text could
// not be written (a full disk, a closed pipe when the broken-pipe signal is ignored), or an
// empty string.
QString writeToStandardOutput(const QString &text);
