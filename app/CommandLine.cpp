#include "CommandLine.h"

#include "ArgumentText.h"
#include "BoardRules.h"
#include "ChoiceList.h"
#include "RadioGroup.h"
#include "SettingsSheet.h"
#include "SheetPaper.h"
#include "template.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The modes' short forms, in the order of the mode list.
const QStringList ModeShortForms{u"RS232"_s, u"RS422"_s, u"2W485"_s, u"4W485"_s};

QString quoted(const QString &text)
{
    return u'"' + ArgumentText::readable(text) + u'"';
}

QString quotedList(const QStringList &texts)
{
    QStringList quotedTexts;
    for (const QString &text : texts)
        quotedTexts << quoted(text);
    return quotedTexts.join(u", "_s);
}

// A value as people type it: case, spaces, hyphens and other punctuation do not count, so
// "rs-232", "RS 232" and "RS232" are one mode.
QString comparable(const QString &text)
{
    QString letters;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            letters += c.toLower();
    }
    return letters;
}

std::optional<int> indexOf(const QStringList &texts, const QString &text)
{
    const QString wanted = comparable(text);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!wanted.isEmpty() && comparable(texts[i]) == wanted)
            return int(i);
    }
    return std::nullopt;
}

// The position's own number ("Position 2" is 2), which the list does not show in order.
QString positionNumber(const QString &wording)
{
    for (const QChar c : wording) {
        if (c.isDigit())
            return c;
    }
    return {};
}

QStringList positionNumbers()
{
    QStringList numbers;
    for (const QString &wording : BoardRules::Positions())
        numbers << positionNumber(wording);
    numbers.sort();
    return numbers;
}

std::optional<int> positionIndexOf(const QString &text)
{
    // The matching drops punctuation, so "-1" and "Position -3" would pass for positions.
    static const QRegularExpression signedNumber(u"[-+\\x{2212}]\\s*\\d"_s);
    if (text.contains(signedNumber))
        return std::nullopt;
    const QStringList &wordings = BoardRules::Positions();
    if (const std::optional<int> index = indexOf(wordings, text))
        return index;
    const QString wanted = comparable(text);
    for (qsizetype i = 0; i < wordings.size(); ++i) {
        const QString number = positionNumber(wordings[i]);
        if (wanted == number || wanted == u"position"_s + number)
            return int(i);
    }
    return std::nullopt;
}

// RS-232 has no termination: its list stays at "No Termination", out of reach.
QStringList terminationsOffered(int mode)
{
    if (mode == BoardRules::RS232)
        return {BoardRules::Terminations().at(BoardRules::NoTermination)};
    return BoardRules::TerminationsOffered(mode);
}

// Qt's parser words its errors as sentences; the program's line goes on after them.
QString parserError(QString text)
{
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text + u"; try 'kx8-settings --help'"_s;
}

// Qt names files in UTF-8. A name that is not goes to a scratch name in its folder, reached
// through the folder's descriptor, and is then given its own bytes, so it is still written
// whole or not at all.
QString saveSheet(const SettingsSheet &sheet, const QString &fileName)
{
    const QByteArray bytes = ArgumentText::toBytes(fileName);
    if (QFile::encodeName(QFile::decodeName(bytes)) == bytes)
        return sheet.save(QFile::decodeName(bytes));
    const qsizetype slash = bytes.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : bytes.first(slash);
    const int folderDescriptor = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const auto closed = qScopeGuard([folderDescriptor] { ::close(folderDescriptor); });
    const QByteArray scratch = u".kx8-settings-%1.%2"_s.arg(QCoreApplication::applicationPid())
                                   .arg(QFileInfo(fileName).suffix().toLower())
                                   .toUtf8();
    const QString failure = sheet.save(u"/proc/self/fd/%1/%2"_s.arg(folderDescriptor).arg(QString::fromUtf8(scratch)));
    if (!failure.isEmpty())
        return failure;
    if (::renameat(folderDescriptor, scratch.constData(), folderDescriptor, bytes.sliced(slash + 1).constData()) != 0) {
        const int error = errno;
        ::unlinkat(folderDescriptor, scratch.constData(), 0);
        return QString::fromLocal8Bit(std::strerror(error));
    }
    return {};
}

} // namespace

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
    , FSheet(u"sheet"_s, u"Write the settings sheet to <file>, a PDF or, for a name ending in .png, a PNG picture; "
                         "no window opens and no display is needed."_s,
             u"file"_s)
    , FTable(u"table"_s, u"Print the choices, the jumpers and the DIP switch as a table; no window opens and no "
                         "display is needed."_s)
    , FHelp(QStringList{u"h"_s, u"help"_s}, u"Show this help."_s)
    , FVersion(QStringList{u"v"_s, u"version"_s}, u"Show the program's version."_s)
{
    // Qt prints the description as it stands: its lines are broken for an 80-column terminal.
    FParser.setApplicationDescription(
        u"Shows how to set the jumpers and switches of the KX8-SER serial board.\n"
        "Values are matched without regard to case, spaces or hyphens; choices not\n"
        "given keep the start-up settings (\"4-Wire RS-485\", \"No Termination\",\n"
        "\"Position 0 (directly on processor board)\"). Without --sheet or --table\n"
        "the window opens with the choices made.\n"
        "\n"
        "Exit status: 0 on success; 1 when the window has no display or an output\n"
        "could not be written; 2 when the arguments are wrong."_s);
    FParser.addOptions(options());
}

QList<QCommandLineOption> CommandLine::options() const
{
    return {FMode, FTermination, FPosition, FPaper, FSheet, FTable, FHelp, FVersion};
}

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

void CommandLine::chooseWindowlessPlatform()
{
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(u"offscreen"_s))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool CommandLine::parse(const QStringList &arguments)
{
    const bool parsed = FParser.parse(arguments);
    FError = helpAsked() || versionAsked() ? QString() : firstMistake(arguments, parsed);
    return FError.isEmpty();
}

QString CommandLine::firstMistake(const QStringList &arguments, bool parsed)
{
    if (const QString unknown = unknownOption(arguments); !unknown.isEmpty())
        return unknown + u"; try 'kx8-settings --help'"_s;
    if (!parsed)
        return parserError(FParser.errorText());
    if (!FParser.positionalArguments().isEmpty())
        return parserError(u"unexpected argument %1"_s.arg(quoted(FParser.positionalArguments().constFirst())));
    if (FParser.isSet(FSheet) && !SettingsSheet::isSheetFileName(FParser.value(FSheet)))
        return u"--sheet: %1 must end in .pdf or .png"_s.arg(quoted(FParser.value(FSheet)));
    return checkChoices();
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
            if (!option->valueName().isEmpty() && !argument.contains(u'='))
                ++i;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            const QString letters = argument.mid(1);
            if (std::all_of(letters.cbegin(), letters.cend(), [&](QChar c) { return optionNamed(c) != options.cend(); }))
                continue;
            QString told = u"unknown option '%1'"_s.arg(ArgumentText::readable(argument));
            if (letters.size() > 1) {
                told += u"; long options take two dashes"_s;
                if (optionNamed(letters.section(u'=', 0, 0)) != options.cend())
                    told += u" ('-%1')"_s.arg(ArgumentText::readable(argument.section(u'=', 0, 0)));
            }
            return told;
        }
    }
    return {};
}

// The termination is checked against the list that the chosen mode, or the start-up mode,
// offers.
QString CommandLine::checkChoices()
{
    using namespace BoardRules;
    if (FParser.isSet(FMode)) {
        const QString mode = FParser.value(FMode);
        FModeIndex = indexOf(ModeNames(), mode);
        if (!FModeIndex)
            FModeIndex = indexOf(ModeShortForms, mode);
        if (!FModeIndex) {
            return u"--mode: %1 is not a mode; allowed: %2 (or %3)"_s.arg(quoted(mode), quotedList(ModeNames()),
                                                                        ModeShortForms.join(u", "_s));
        }
    }
    if (FParser.isSet(FTermination)) {
        const QString termination = FParser.value(FTermination);
        const int mode = FModeIndex.value_or(StartupMode);
        const QStringList offered = terminationsOffered(mode);
        FTerminationIndex = indexOf(offered, termination);
        if (!FTerminationIndex) {
            return u"--termination: %1 is not offered in %2; allowed: %3"_s.arg(
                quoted(termination), quoted(ModeNames().at(mode)), quotedList(offered));
        }
    }
    if (FParser.isSet(FPosition)) {
        const QString position = FParser.value(FPosition);
        FPositionIndex = positionIndexOf(position);
        if (!FPositionIndex) {
            return u"--position: %1 is not a position; allowed: %2 or %3"_s.arg(
                quoted(position), positionNumbers().join(u", "_s), quotedList(Positions()));
        }
    }
    if (FParser.isSet(FPaper)) {
        const QString paper = FParser.value(FPaper);
        FPaperSize = SheetPaper::fromName(paper);
        if (!FPaperSize)
            return u"--paper: %1 is not a paper size; allowed: %2"_s.arg(quoted(paper), SheetPaper::names().join(u", "_s));
    }
    return {};
}

bool CommandLine::helpAsked() const
{
    return FParser.isSet(FHelp);
}

bool CommandLine::versionAsked() const
{
    return FParser.isSet(FVersion);
}

bool CommandLine::opensWindow() const
{
    return !FParser.isSet(FSheet) && !FParser.isSet(FTable) && !helpAsked() && !versionAsked();
}

void CommandLine::makeChoices(TMainForm &form) const
{
    if (FModeIndex)
        form.ModeRadios->setItemIndex(*FModeIndex);
    // In RS-232 the list is out of reach and already says "No Termination".
    if (FTerminationIndex && !form.LoadCombo->isHidden()) {
        form.LoadCombo->setCurrentIndex(*FTerminationIndex);
        form.LoadComboChange();
    }
    if (FPositionIndex) {
        form.PositionCombo->setCurrentIndex(*FPositionIndex);
        form.PositionComboChange();
    }
    if (FPaperSize)
        SheetPaper::choose(*FPaperSize);
}

QString CommandLine::writeOutputs(const TMainForm &form) const
{
    const SettingsSheet sheet(form);
    if (FParser.isSet(FSheet)) {
        const QString fileName = FParser.value(FSheet);
        if (const QString failure = saveSheet(sheet, fileName); !failure.isEmpty())
            return u"could not write %1: %2"_s.arg(quoted(fileName), failure);
    }
    if (FParser.isSet(FTable))
        return writeToStandardOutput(sheet.table());
    return {};
}

QString writeToStandardOutput(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
    if (written && std::fflush(stdout) == 0)
        return {};
    return u"could not write to standard output: %1"_s.arg(QString::fromLocal8Bit(std::strerror(errno)));
}
