#include "CommandLine.h"

#include "ChoiceList.h"
#include "RadioGroup.h"
#include "SettingsSheet.h"
#include "template.h"

#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The modes' short forms, in the order of the mode list.
const QStringList ModeShortForms{u"RS232"_s, u"RS422"_s, u"2W485"_s, u"4W485"_s};

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QString quotedList(const QStringList &texts)
{
    QStringList quotedTexts;
    for (const QString &text : texts)
        quotedTexts << quoted(text);
    return quotedTexts.join(u", "_s);
}

qsizetype indexIgnoringCase(const QStringList &texts, const QString &text)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The terminations the list offers: in RS-232 it is out of reach, showing only its selection.
QStringList offeredTerminations(const TMainForm &form)
{
    if (form.LoadCombo->isHidden())
        return {form.LoadCombo->currentText()};
    return form.LoadCombo->items();
}

} // namespace

CommandLine::CommandLine()
    : FMode(u"mode"_s, u"The protocol/mode: \"RS-232\", \"RS-422\", \"2-Wire RS-485\" or \"4-Wire RS-485\" (or RS232, RS422, 2W485, 4W485)."_s,
            u"mode"_s)
    , FTermination(u"termination"_s,
                   u"The termination, as the mode's list words it: \"No Termination\", \"Terminate Transmit\", "
                   "\"Terminate Receive\", \"Terminate Both\"; in 2-wire RS-485 \"No Termination\" or \"Termination\"."_s,
                   u"termination"_s)
    , FPosition(u"position"_s,
                u"The stack position: \"Position 0 (directly on processor board)\", \"Position 1\", \"Position 2\" or "
                "\"Position 3\"."_s,
                u"position"_s)
    , FSheet(u"sheet"_s, u"Write the settings sheet to <file>, a PDF or, for a name ending in .png, a PNG picture; "
                         "no window opens."_s,
             u"file"_s)
    , FTable(u"table"_s, u"Print the choices, the jumpers and the DIP switch as a table; no window opens."_s)
    , FHelp(QStringList{u"h"_s, u"help"_s}, u"Show this help."_s)
    , FVersion(QStringList{u"v"_s, u"version"_s}, u"Show the program's version."_s)
{
    FParser.setApplicationDescription(
        u"Shows how to set the jumpers and switches of the KX8-SER serial board. Values are matched without "
        "regard to case; choices not given keep the start-up settings (\"4-Wire RS-485\", \"No Termination\", "
        "\"Position 0 (directly on processor board)\"). Without --sheet or --table the window opens with the "
        "choices made."_s);
    FParser.addOptions({FMode, FTermination, FPosition, FSheet, FTable, FHelp, FVersion});
}

bool CommandLine::needsNoWindow(const QStringList &arguments)
{
    // Arguments meant for the toolkit are not known here; the options read are all the same.
    CommandLine commandLine;
    commandLine.FParser.parse(arguments);
    return !commandLine.opensWindow();
}

void CommandLine::chooseWindowlessPlatform()
{
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(u"offscreen"_s))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool CommandLine::parse(const QStringList &arguments)
{
    FError.clear();
    if (!FParser.parse(arguments))
        FError = FParser.errorText();
    else if (!FParser.positionalArguments().isEmpty())
        FError = u"unexpected argument %1"_s.arg(quoted(FParser.positionalArguments().constFirst()));
    else if (FParser.isSet(FSheet) && !SettingsSheet::isSheetFileName(FParser.value(FSheet)))
        FError = u"--sheet: %1 must end in .pdf or .png"_s.arg(quoted(FParser.value(FSheet)));
    return FError.isEmpty();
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

QString CommandLine::makeChoices(TMainForm &form) const
{
    if (FParser.isSet(FMode)) {
        const QString mode = FParser.value(FMode);
        const QStringList modes = form.ModeRadios->items();
        qsizetype index = indexIgnoringCase(modes, mode);
        if (index < 0)
            index = indexIgnoringCase(ModeShortForms, mode);
        if (index < 0) {
            return u"--mode: %1 is not a mode; allowed: %2 (or %3)"_s.arg(quoted(mode), quotedList(modes),
                                                                        ModeShortForms.join(u", "_s));
        }
        form.ModeRadios->setItemIndex(int(index));
    }
    if (FParser.isSet(FTermination)) {
        const QString termination = FParser.value(FTermination);
        const QStringList offered = offeredTerminations(form);
        const qsizetype index = indexIgnoringCase(offered, termination);
        if (index < 0) {
            const QString mode = form.ModeRadios->items().value(form.ModeRadios->itemIndex());
            return u"--termination: %1 is not offered in %2; allowed: %3"_s.arg(quoted(termination), quoted(mode),
                                                                                 quotedList(offered));
        }
        if (!form.LoadCombo->isHidden()) {
            form.LoadCombo->setCurrentIndex(int(index));
            form.LoadComboChange();
        }
    }
    if (FParser.isSet(FPosition)) {
        const QString position = FParser.value(FPosition);
        const QStringList positions = form.PositionCombo->items();
        const qsizetype index = indexIgnoringCase(positions, position);
        if (index < 0)
            return u"--position: %1 is not a position; allowed: %2"_s.arg(quoted(position), quotedList(positions));
        form.PositionCombo->setCurrentIndex(int(index));
        form.PositionComboChange();
    }
    return {};
}

QString CommandLine::writeOutputs(const TMainForm &form, QTextStream &output) const
{
    const SettingsSheet sheet(form);
    if (FParser.isSet(FSheet)) {
        const QString fileName = FParser.value(FSheet);
        if (const QString failure = sheet.save(fileName); !failure.isEmpty())
            return u"could not write %1: %2"_s.arg(quoted(fileName), failure);
    }
    if (FParser.isSet(FTable))
        output << sheet.table() << Qt::flush;
    return {};
}
