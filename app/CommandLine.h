#pragma once
// The program's command line: the choices to make (--mode, --termination, --position, in the
// lists' own wording or the short forms people type, and the sheet's --paper) and what to do
// with them: write the settings sheet (--sheet FILE), print the settings as a table (--table),
// or open the window with the choices made. --help and --version tell about the program, and
// win over any mistake on the line. Everything is read and checked before any application
// object exists, so a mistake is told the same way with or without a display.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QPageSize>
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

    // The program's arguments as text that keeps their bytes: what is not UTF-8 (a file name
    // from an older system, say) is held byte by byte, so the file is written under the name
    // it was given and messages show it readably.
    static QStringList argumentsOf(int argc, char **argv);

    // Reads the arguments, the program's name first, and checks every value against the
    // board's lists. False when they name an unknown option, do not parse, take a positional
    // argument, name a sheet file that is neither PDF nor PNG, or give a value that is not one
    // of the choices, unless --help or --version is among them; error() says why in one line.
    // Needs no application object.
    bool parse(const QStringList &arguments);
    QString error() const { return FError; }

    bool helpAsked() const;
    bool versionAsked() const;
    // Needs an application object, whose command name it tells.
    QString helpText() const { return FParser.helpText(); }
    // The command's name and version, its copyright and its licence.
    static QString versionText();
    // Neither the sheet nor the table nor the help nor the version is asked for.
    bool opensWindow() const;

    // Has the application object that follows run on the offscreen platform, which needs no
    // display; a choice of offscreen already made (with its settings) stands.
    static void chooseWindowlessPlatform();

    // Makes the chosen settings on the form as a user's picks make them, through the form's own
    // handlers: the mode first, then the termination from the list that the mode leaves, then
    // the position. A paper chosen is the paper of every sheet from here on, the window's too.
    void makeChoices(TMainForm &form) const;

    // Writes the sheet and prints the table to standard output, as asked, from the form's
    // settings. Returns a one-line error when either could not be written, or an empty string.
    QString writeOutputs(const TMainForm &form) const;

private:
    QList<QCommandLineOption> options() const;
    QString firstMistake(const QStringList &arguments, bool parsed);
    QString unknownOption(const QStringList &arguments) const;
    QString checkChoices();

    QCommandLineParser FParser;
    QCommandLineOption FMode;
    QCommandLineOption FTermination;
    QCommandLineOption FPosition;
    QCommandLineOption FPaper;
    QCommandLineOption FSheet;
    QCommandLineOption FTable;
    QCommandLineOption FHelp;
    QCommandLineOption FVersion;
    QString FError;
    // Indices into the mode list, the termination list the mode offers and the position list.
    std::optional<int> FModeIndex;
    std::optional<int> FTerminationIndex;
    std::optional<int> FPositionIndex;
    std::optional<QPageSize::PageSizeId> FPaperSize;
};

// Writes text to standard output and flushes it. Returns a one-line error when the text could
// not be written (a full disk, a closed pipe when the broken-pipe signal is ignored), or an
// empty string. A closed pipe otherwise ends the program by that signal, as it ends GNU tools.
QString writeToStandardOutput(const QString &text);
