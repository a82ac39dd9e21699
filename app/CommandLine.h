#pragma once
// The program's command line: a configuration file to start from, the choices to make over it
// (--mode, --termination, --position, in the lists' own wording or the short forms people type,
// the free texts --label, --site and --note, and the sheet's --paper) and what to do with them:
// write the settings sheet (--sheet FILE), print the settings as a table (--table), keep them
// in a configuration file (--save FILE), or open the window with the choices made. --diff
// compares two configuration files instead. --help and --version tell about the program, and
// win over any mistake on the line. Everything is read and checked before any application
// object exists, so a mistake is told the same way with or without a display.

#include "BoardConfiguration.h"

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
    static constexpr int Failed = 1; // no display, a configuration file not read, an output not written
    static constexpr int BadArguments = 2;
    // --diff answers as diff does: the same, different, or trouble.
    static constexpr int Different = 1;
    static constexpr int DiffTrouble = 2;

    CommandLine();

    // The program's arguments as text that keeps their bytes: what is not UTF-8 (a file name
    // from an older system, say) is held byte by byte, so the file is written under the name
    // it was given and messages show it readably.
    static QStringList argumentsOf(int argc, char **argv);

    // Reads the arguments, the program's name first, reads the configuration file they name
    // and checks every value against the board's lists. False when they name an unknown option,
    // do not parse, take more files than one (two with --diff), name a sheet file that is
    // neither PDF nor PNG, or give a value that is not one of the choices (status 2), or name a
    // configuration file that does not read (status 1), unless --help or --version is among
    // them; error() says why in one line, errorStatus() with which status to end. Needs no
    // application object.
    bool parse(const QStringList &arguments);
    QString error() const { return FError; }
    int errorStatus() const { return FErrorStatus; }

    bool helpAsked() const;
    bool versionAsked() const;
    // Needs an application object, whose command name it tells.
    QString helpText() const { return FParser.helpText(); }
    // The command's name and version, its copyright and its licence.
    static QString versionText();
    // Neither the sheet nor the table nor a file to save nor a comparison nor the help nor the
    // version is asked for.
    bool opensWindow() const;
    bool diffAsked() const;

    // Has the application object that follows run on the offscreen platform, which needs no
    // display; a choice of offscreen already made (with its settings) stands.
    static void chooseWindowlessPlatform();

    // The configuration the line makes: the file's, or the start-up one, with the choices given
    // over it. A new mode carries the termination over as the window does.
    BoardConfiguration configuration() const;

    // Makes the line's configuration on the form, through the form's own handlers, and tells the
    // form the file it came from. A paper chosen is the paper of every sheet from here on, the
    // window's too.
    void makeChoices(TMainForm &form) const;

    // Writes the configuration file and the sheet and prints the table to standard output, as
    // asked, from the form's settings. Returns a one-line error when any could not be written,
    // or an empty string.
    QString writeOutputs(const TMainForm &form) const;

    // Compares the two files of --diff and prints what to change on a board set up as the first
    // to set it up as the second. Returns the exit status; a file that does not read is told on
    // standard error.
    int runDiff() const;

private:
    QList<QCommandLineOption> options() const;
    QString firstMistake(const QStringList &arguments, bool parsed);
    QString unknownOption(const QStringList &arguments) const;
    QString checkFiles() const;
    QString checkChoices();
    QString readConfigurationFile();
    QString checkTermination();

    QCommandLineParser FParser;
    QCommandLineOption FMode;
    QCommandLineOption FTermination;
    QCommandLineOption FPosition;
    QCommandLineOption FPaper;
    QCommandLineOption FLabel;
    QCommandLineOption FSite;
    QCommandLineOption FNote;
    QCommandLineOption FSheet;
    QCommandLineOption FTable;
    QCommandLineOption FSave;
    QCommandLineOption FDiff;
    QCommandLineOption FHelp;
    QCommandLineOption FVersion;
    QString FError;
    int FErrorStatus = BadArguments;
    std::optional<QString> FFileName;
    std::optional<BoardConfiguration> FFromFile;
    std::optional<BoardRules::Mode> FModeChosen;
    // An index into the terminations the line's mode offers.
    std::optional<int> FTerminationChosen;
    std::optional<int> FStackPosition;
    std::optional<QPageSize::PageSizeId> FPaperSize;
};

// Writes text to standard output and flushes it. Returns a one-line error when the text could
// not be written (a full disk, a closed pipe when the broken-pipe signal is ignored), or an
// empty string. A closed pipe otherwise ends the program by that signal, as it ends GNU tools.
QString writeToStandardOutput(const QString &text);
