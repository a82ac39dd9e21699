/*
 * Takes the program from its raw arguments to its outputs. parse() checks the line, reads the
 * configuration file it names and keeps the choices; configuration() then lays those choices over
 * the file's settings or the defaults. makeChoices() puts the result into the form, and
 * writeOutputs() saves, draws and prints from the form, so it has to come after. With --diff none
 * of that applies, and runDiff() reads and compares the two files itself. The later steps rely on
 * parse() having returned true.
 */
#include "CommandLine.h"

#include "ArgumentText.h"
#include "BoardRules.h"
#include "ConfigurationDiff.h"
#include "ConfigurationFile.h"
#include "SettingsSheet.h"
#include "SheetPaper.h"
#include "template.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using ChoiceWords::quoted;

// Qt's parser words its errors as sentences; the program's line goes on after them.
QString parserError(QString text)
{
    if (text.endsWith(u'.'))
        text.chop(1);
    // Indexing the first character needs a text that is not empty.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text + u"; try 'kx8-settings --help'"_s;
}

// Qt names files in UTF-8: a name whose bytes are not is reached another way.
bool namedInUtf8(const QByteArray &bytes)
{
    // Bytes that are not valid UTF-8 do not survive decoding, so encoding the result again gives
    // other bytes.
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// A name that is not UTF-8 goes to a scratch name in its folder, reached through the folder's
// descriptor, and is then given its own bytes, so it is still written whole or not at all.
// write() returns why it could not write a path, or an empty string.
QString writeUnderName(const QString &fileName, const std::function<QString(const QString &)> &write)
{
    const QByteArray bytes = ArgumentText::toBytes(fileName);
    if (namedInUtf8(bytes))
        return write(QFile::decodeName(bytes));
    const qsizetype slash = bytes.lastIndexOf('/');
    // A bare name lies in the current folder, and "/x.pdf" in the root, where the part before the
    // slash would be empty. "out/x.pdf" gives "out".
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : bytes.first(slash);
    // O_PATH asks only for a handle on the folder's place in the tree, which is enough for the
    // calls below and needs no permission to list the folder.
    const int folderDescriptor = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // The descriptor has to stay open until the rename is done, as both the scratch path and
    // renameat() go through it.
    const auto closed = qScopeGuard([folderDescriptor] { ::close(folderDescriptor); });
    // The process number keeps two runs in one folder apart. The suffix is carried over because
    // the kind of sheet, PDF or PNG, goes by the end of the name.
    const QByteArray scratch = u".kx8-settings-%1.%2"_s.arg(QCoreApplication::applicationPid())
                                   .arg(QFileInfo(fileName).suffix().toLower())
                                   .toUtf8();
    const QString failure = write(u"/proc/self/fd/%1/%2"_s.arg(folderDescriptor).arg(QString::fromUtf8(scratch)));
    if (!failure.isEmpty())
        return failure;
    // Both names are in the same folder, so the rename replaces an existing file in one step.
    // Without a slash the index is -1, and slicing from 0 takes the whole name.
    if (::renameat(folderDescriptor, scratch.constData(), folderDescriptor, bytes.sliced(slash + 1).constData()) != 0) {
        // unlinkat() may set errno anew, so the reason for the failed rename is kept first.
        const int error = errno;
        ::unlinkat(folderDescriptor, scratch.constData(), 0);
        return QString::fromLocal8Bit(std::strerror(error));
    }
    return {};
}

// A file named in bytes that are not UTF-8 is read through a descriptor of its own.
ConfigurationFile::Reading readConfiguration(const QString &fileName)
{
    const QByteArray bytes = ArgumentText::toBytes(fileName);
    const QString shown = ArgumentText::readable(fileName);
    if (namedInUtf8(bytes))
        return ConfigurationFile::read(QFile::decodeName(bytes), shown);
    const int descriptor = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {std::nullopt, u"%1: %2"_s.arg(shown, QString::fromLocal8Bit(std::strerror(errno)))};
    // The path below names this open descriptor, so it may be closed only after read() has
    // returned; the guard runs once the result is made.
    const auto closed = qScopeGuard([descriptor] { ::close(descriptor); });
    return ConfigurationFile::read(u"/proc/self/fd/%1"_s.arg(descriptor), shown);
}

} // namespace

// An option given a value name as its last argument takes a value, and one without is a plain
// switch. unknownOption() relies on that difference to step over values.
CommandLine::CommandLine()
    : FMode(u"mode"_s, u"The protocol/mode: \"RS-232\", \"RS-422\", \"2-Wire RS-485\" or \"4-Wire RS-485\" (or RS232, RS422, 2W485, 4W485)."_s,
            u"mode"_s)
    , FTermination(u"termination"_s,
                   u"The termination, as the mode's list words it: \"No Termination\", \"Terminate Transmit\", "
                   "\"Terminate Receive\", \"Terminate Both\"; in 2-wire RS-485 \"No Termination\" or \"Termination\"; in "
                   "RS-232 only \"No Termination\"."_s,
                   u"termination"_s)
    , FPosition(u"position"_s,
                u"The stack position: 0, 1, 2 or 3, or as the list words it: \"Position 0 (directly on processor "
                "board)\", \"Position 2\", \"Position 1\", \"Position 3\"."_s,
                u"position"_s)
    , FPaper(u"paper"_s,
             u"The sheet's paper: a4 or letter. Without it, the paper of the locale (LC_PAPER), else of "
             "/etc/papersize, else A4."_s,
             u"paper"_s)
    , FLabel(u"label"_s, u"A label that tells this board from others, kept in the configuration and shown on the sheet."_s,
             u"text"_s)
    , FSite(u"site"_s, u"Where the board is, kept in the configuration and shown on the sheet."_s, u"text"_s)
    , FNote(u"note"_s, u"A note kept in the configuration and shown on the sheet."_s, u"text"_s)
    , FSheet(u"sheet"_s, u"Write the settings sheet to <file>, a PDF or, for a name ending in .png, a PNG picture; "
                         "no window opens and no display is needed."_s,
             u"file"_s)
    , FTable(u"table"_s, u"Print the choices, the jumpers and the DIP switch as a table; no window opens and no "
                         "display is needed."_s)
    , FSave(u"save"_s, u"Keep the configuration in <file> (.kx8); no window opens and no display is needed."_s,
            u"file"_s)
    , FDiff(u"diff"_s, u"Compare two configuration files: print what to change on a board set up as the first "
                       "to set it up as the second. Exit status 0 when they match, 1 when they differ, 2 on "
                       "trouble."_s)
    , FHelp(QStringList{u"h"_s, u"help"_s}, u"Show this help."_s)
    , FVersion(QStringList{u"v"_s, u"version"_s}, u"Show the program's version."_s)
{
    // Qt prints the description as it stands: its lines are broken for an 80-column terminal.
    FParser.setApplicationDescription(
        u"Shows how to set the jumpers and switches of the KX8-SER serial board.\n"
        "Values are matched without regard to case, spaces or hyphens; choices not\n"
        "given keep the configuration file's settings, or without a file the\n"
        "start-up settings (\"4-Wire RS-485\", \"No Termination\", \"Position 0\n"
        "(directly on processor board)\"). Without --sheet, --table or --save the\n"
        "window opens with the choices made.\n"
        "\n"
        "Exit status: 0 on success; 1 when the window has no display, the\n"
        "configuration file does not read or an output could not be written; 2 when\n"
        "the arguments are wrong. With --diff: 0 alike, 1 different, 2 trouble."_s);
    FParser.addOptions(options());
    FParser.addPositionalArgument(u"file"_s,
                                  u"A configuration file (.kx8) to start from; with --diff, the two files to compare."_s,
                                  u"[file]"_s);
}

// The parser, the search for unknown options and the --diff check all go by this list, so a new
// option has to be added here as well as constructed above.
QList<QCommandLineOption> CommandLine::options() const
{
    return {FMode, FTermination, FPosition, FLabel, FSite, FNote, FPaper, FSheet, FTable, FSave, FDiff, FHelp, FVersion};
}

// The program's own name stays in as item 0, where QCommandLineParser expects it and
// unknownOption() skips it.
QStringList CommandLine::argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ArgumentText::fromBytes(argv[i]);
    return arguments;
}

QString CommandLine::versionText()
{
    return u"kx8-settings (Settings) " SETTINGS_VERSION "\n"
           "Copyright (C) 2026 Settings developers.\n"
           "License: proprietary. It may be installed and run without charge; it may not be\n"
           "redistributed in modified form without the developers' written permission.\n"_s;
}

// Qt reads the variable when the application object is constructed, so this has to run before
// that. A value that already starts with "offscreen" is kept, with whatever parameters follow it.
void CommandLine::chooseWindowlessPlatform()
{
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(u"offscreen"_s))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool CommandLine::parse(const QStringList &arguments)
{
    const bool parsed = FParser.parse(arguments);
    // Help and version win over mistakes elsewhere on the line. In that case no choice is checked
    // and no file is read.
    FError = helpAsked() || versionAsked() ? QString() : firstMistake(arguments, parsed);
    return FError.isEmpty();
}

// The checks run in a fixed order and the first message ends them. Unknown options come before
// Qt's own errors so that they are named as typed, and the termination comes last because its list
// may depend on the mode in the file.
QString CommandLine::firstMistake(const QStringList &arguments, bool parsed)
{
    if (const QString unknown = unknownOption(arguments); !unknown.isEmpty())
        return unknown + u"; try 'kx8-settings --help'"_s;
    if (!parsed)
        return parserError(FParser.errorText());
    if (const QString files = checkFiles(); !files.isEmpty())
        return files;
    if (FParser.isSet(FSheet) && !SettingsSheet::isSheetFileName(FParser.value(FSheet)))
        return u"--sheet: %1 must end in .pdf or .png"_s.arg(quoted(FParser.value(FSheet)));
    if (const QString choices = checkChoices(); !choices.isEmpty())
        return choices;
    // runDiff() reads its two files itself and reports trouble with its own exit status.
    if (diffAsked())
        return {};
    if (const QString file = readConfigurationFile(); !file.isEmpty()) {
        // A file that does not read is a failure at run time, not a wrong argument, so it gets
        // another exit status.
        FErrorStatus = Failed;
        return file;
    }
    return checkTermination();
}

// One configuration file to start from, or with --diff the two to compare and nothing else.
QString CommandLine::checkFiles() const
{
    const QStringList files = FParser.positionalArguments();
    if (diffAsked()) {
        if (files.size() != 2)
            return parserError(u"--diff compares two configuration files; %1 given"_s.arg(files.size()));
        for (const QCommandLineOption &option : options()) {
            // The last name is the long one, as in "h", "help", which suits the two dashes in the
            // message.
            if (option.names() != FDiff.names() && FParser.isSet(option))
                return parserError(u"--diff takes no other option; --%1 given"_s.arg(option.names().constLast()));
        }
        return {};
    }
    if (files.size() > 1)
        return parserError(u"unexpected argument %1; one configuration file at most"_s.arg(quoted(files.at(1))));
    return {};
}

QString CommandLine::readConfigurationFile()
{
    if (FParser.positionalArguments().isEmpty())
        return {};
    // The name is kept even when reading fails, but the error then makes parse() return false.
    // After a successful parse a file name therefore means that FFromFile is set too.
    FFileName = FParser.positionalArguments().constFirst();
    ConfigurationFile::Reading reading = readConfiguration(*FFileName);
    FFromFile = reading.configuration;
    return reading.error;
}

// The first option on the line that the program does not have, named as it was typed; Qt's
// parser names it without its dashes, and reads "-mode" as four unknown letters. The line is
// read as Qt reads it: a value follows its option, and "--" ends the options.
QString CommandLine::unknownOption(const QStringList &arguments) const
{
    const QList<QCommandLineOption> options = this->options();
    const auto optionNamed = [&options](const QString &name) {
        return std::find_if(options.cbegin(), options.cend(),
                            [&name](const QCommandLineOption &option) { return option.names().contains(name); });
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--")
            break;
        if (argument.startsWith(u"--")) {
            const QString name = argument.mid(2).section(u'=', 0, 0);
            const auto option = optionNamed(name);
            if (option == options.cend())
                return u"unknown option %1"_s.arg(u'\'' + ArgumentText::readable(u"--"_s + name) + u'\'');
            // In "--label --x" the second word is the label's text, so it is stepped over. In
            // "--label=--x" the value is already part of the argument.
            if (!option->valueName().isEmpty() && !argument.contains(u'='))
                ++i;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            const QString letters = argument.mid(1);
            // Letters may be bundled: "-hv" passes because both h and v are options.
            if (std::all_of(letters.cbegin(), letters.cend(), [&](QChar c) { return optionNamed(c) != options.cend(); }))
                continue;
            QString told = u"unknown option '%1'"_s.arg(ArgumentText::readable(argument));
            if (letters.size() > 1) {
                told += u"; long options take two dashes"_s;
                // For "-mode=RS232" the name before the equals sign is a long option, so the
                // message ends with '--mode'. A word that matches none gets only the general hint.
                if (optionNamed(letters.section(u'=', 0, 0)) != options.cend())
                    told += u" ('-%1')"_s.arg(ArgumentText::readable(argument.section(u'=', 0, 0)));
            }
            return told;
        }
    }
    return {};
}

// A choice that was not given leaves its optional empty, which configuration() and makeChoices()
// take as nothing to change.
QString CommandLine::checkChoices()
{
    if (FParser.isSet(FMode)) {
        const QString mode = FParser.value(FMode);
        FModeChosen = ChoiceWords::modeNamed(mode);
        if (!FModeChosen)
            return u"--mode: %1 is not a mode; allowed: %2"_s.arg(quoted(mode), ChoiceWords::modesAllowed());
    }
    if (FParser.isSet(FPosition)) {
        const QString position = FParser.value(FPosition);
        FStackPosition = ChoiceWords::stackPositionNamed(position);
        if (!FStackPosition)
            return u"--position: %1 is not a position; allowed: %2"_s.arg(quoted(position), ChoiceWords::positionsAllowed());
    }
    if (FParser.isSet(FPaper)) {
        const QString paper = FParser.value(FPaper);
        FPaperSize = SheetPaper::fromName(paper);
        if (!FPaperSize)
            return u"--paper: %1 is not a paper size; allowed: %2"_s.arg(quoted(paper), SheetPaper::names().join(u", "_s));
    }
    return {};
}

// The termination is checked against the list that the line's mode offers: the one chosen, or
// the file's, or the start-up mode.
QString CommandLine::checkTermination()
{
    if (!FParser.isSet(FTermination))
        return {};
    const QString termination = FParser.value(FTermination);
    const BoardRules::Mode mode = FModeChosen.value_or(FFromFile.value_or(BoardConfiguration{}).mode);
    // The result is an index into this mode's own list. configuration() settles on the same mode
    // by the same order of preference, so the index still fits there.
    FTerminationChosen = ChoiceWords::terminationNamed(mode, termination);
    if (!FTerminationChosen) {
        return u"--termination: %1 is not offered in %2; allowed: %3"_s.arg(
            quoted(termination), quoted(BoardRules::FactsOf(mode).name), ChoiceWords::terminationsAllowed(mode));
    }
    return {};
}

BoardConfiguration CommandLine::configuration() const
{
    BoardConfiguration configuration = FFromFile.value_or(BoardConfiguration{});
    // Naming the mode the file already has must not touch its termination. Terminate Transmit (1)
    // in a 4-wire file stays 1 with --mode 4W485, but becomes full termination, 3, with --mode
    // RS422.
    if (FModeChosen && *FModeChosen != configuration.mode) {
        configuration.mode = *FModeChosen;
        configuration.termination = BoardRules::CarriedTermination(configuration.termination,
                                                                   BoardRules::TerminationsOffered(*FModeChosen));
    }
    // This follows the carrying over above, which would otherwise widen a chosen 1 to 3.
    if (FTerminationChosen)
        configuration.termination = *FTerminationChosen;
    if (FStackPosition)
        configuration.stackPosition = *FStackPosition;
    // The test is whether the option was given, not whether it has text, so an empty value
    // replaces the file's label.
    if (FParser.isSet(FLabel))
        configuration.notes.label = FParser.value(FLabel);
    if (FParser.isSet(FSite))
        configuration.notes.site = FParser.value(FSite);
    if (FParser.isSet(FNote))
        configuration.notes.note = FParser.value(FNote);
    return configuration;
}

bool CommandLine::helpAsked() const
{
    return FParser.isSet(FHelp);
}

bool CommandLine::versionAsked() const
{
    return FParser.isSet(FVersion);
}

// Only options that produce output or information keep the window shut; --paper, the notes and the
// choices leave it to open.
bool CommandLine::opensWindow() const
{
    return !FParser.isSet(FSheet) && !FParser.isSet(FTable) && !FParser.isSet(FSave) && !diffAsked() && !helpAsked()
        && !versionAsked();
}

bool CommandLine::diffAsked() const
{
    return FParser.isSet(FDiff);
}

void CommandLine::makeChoices(TMainForm &form) const
{
    form.apply(configuration());
    // The form is handed the file's own settings here, without the choices from the line that
    // apply() has just put in. The name goes through its bytes to become one that QFile
    // understands.
    if (FFileName)
        form.TakeConfigurationFile(QFile::decodeName(ArgumentText::toBytes(*FFileName)), *FFromFile);
    if (FPaperSize)
        SheetPaper::choose(*FPaperSize);
}

// The outputs are written in the order save, sheet, table. The first failure ends the run of them,
// and what was written before it stays.
QString CommandLine::writeOutputs(const TMainForm &form) const
{
    if (FParser.isSet(FSave)) {
        const QString fileName = FParser.value(FSave);
        const BoardConfiguration configuration = form.configuration();
        const QString failure = writeUnderName(fileName, [&configuration](const QString &path) {
            return ConfigurationFile::write(configuration, path);
        });
        if (!failure.isEmpty())
            return u"could not write %1: %2"_s.arg(quoted(fileName), failure);
    }
    const SettingsSheet sheet(form);
    if (FParser.isSet(FSheet)) {
        const QString fileName = FParser.value(FSheet);
        const QString failure = writeUnderName(fileName, [&sheet](const QString &path) { return sheet.save(path); });
        if (!failure.isEmpty())
            return u"could not write %1: %2"_s.arg(quoted(fileName), failure);
    }
    if (FParser.isSet(FTable))
        return writeToStandardOutput(sheet.table());
    return {};
}

int CommandLine::runDiff() const
{
    const QStringList files = FParser.positionalArguments();
    const ConfigurationFile::Reading from = readConfiguration(files.at(0));
    const ConfigurationFile::Reading to = readConfiguration(files.at(1));
    // Both files are read first, but only the first one in trouble is reported, in the order of
    // the command line.
    for (const ConfigurationFile::Reading *reading : {&from, &to}) {
        if (!reading->configuration) {
            std::fprintf(stderr, "kx8-settings: %s\n", qPrintable(reading->error));
            return DiffTrouble;
        }
    }
    const QStringList changes = configurationChanges(*from.configuration, *to.configuration);
    if (changes.isEmpty())
        return 0;
    // join() puts line ends only between the changes, so the last line gets its own.
    if (const QString failure = writeToStandardOutput(changes.join(u'\n') + u'\n'); !failure.isEmpty()) {
        std::fprintf(stderr, "kx8-settings: %s\n", qPrintable(failure));
        // A list that did not get out whole must not end with the status for "different", or a
        // script would take it as complete.
        return DiffTrouble;
    }
    return Different;
}

QString writeToStandardOutput(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
    // Output may wait in the stdio buffer, so an error such as a full disk can first show when it
    // is flushed.
    if (written && std::fflush(stdout) == 0)
        return {};
    return u"could not write to standard output: %1"_s.arg(QString::fromLocal8Bit(std::strerror(errno)));
}
