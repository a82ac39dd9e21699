// The main window's shell: its creation, the handlers that apply the board's rules to its
// controls, and the commands of its menus. The layout is in MainFormLayout.cpp, the rules in
// BoardRules.cpp.
#include "template.h"

#include "BoardRules.h"
#include "ChoiceList.h"
#include "DipSwitch.h"
#include "MessageBox.h"
#include "RadioGroup.h"
#include "SettingsSheet.h"
#include "SetupSupporter.h"
#include "SheetContent.h"
#include "SheetPrinting.h"
#include "SheetSaveDialog.h"
#include "ThreeJumper.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

using namespace Qt::StringLiterals;
using namespace BoardRules;

// As the applications menu names the program.
const QString ProgramName = u"KX8-SER Settings"_s;

const std::array ModeJumpersA{&TMainForm::ModeJumperA0, &TMainForm::ModeJumperA1, &TMainForm::ModeJumperA2,
                              &TMainForm::ModeJumperA3};
const std::array ModeJumpersB{&TMainForm::ModeJumperB0, &TMainForm::ModeJumperB1, &TMainForm::ModeJumperB2,
                              &TMainForm::ModeJumperB3};

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    BuildForm();
    FormCreate();
}

void TMainForm::FormCreate()
{
    winId();
    SetSup->InstallIdleHandler();
    // The termination is chosen before the mode: the mode rule carries any other termination,
    // no choice included, into the new mode as full termination.
    LoadCombo->setCurrentIndex(NoTermination);
    // The switch's laid-out value already stands for position 0.
    PositionCombo->setCurrentIndex(0);
    ModeRadios->setItemIndex(IndexOf(StartupMode));
}

BoardConfiguration TMainForm::configuration() const
{
    BoardConfiguration configuration{.mode = CurrentMode(),
                                     .stackPosition = StackPosition(PositionForDipValue(PositionDips->value())),
                                     .notes = FNotes};
    // RS-232 uses no termination, whatever its hidden list was left holding.
    const int termination = LoadCombo->currentIndex();
    if (configuration.mode != Mode::RS232 && termination >= 0 && termination < TerminationsOffered(configuration.mode).size())
        configuration.termination = termination;
    return configuration;
}

void TMainForm::apply(const BoardConfiguration &configuration)
{
    SelectMode(configuration.mode);
    // In RS-232 the list is out of reach and already says "No Termination".
    if (configuration.mode != Mode::RS232) {
        LoadCombo->setCurrentIndex(configuration.termination);
        LoadComboChange();
    }
    PositionCombo->setCurrentIndex(PositionIndex(configuration.stackPosition));
    PositionComboChange();
    FNotes = configuration.notes;
    ShowWhetherModified();
}

void TMainForm::TakeConfigurationFile(const QString &fileName, const BoardConfiguration &saved)
{
    FFileName = fileName;
    FSavedConfiguration = saved;
    setWindowTitle(u"%1[*] - %2"_s.arg(QFileInfo(fileName).fileName(), u"Setup"_s));
    ShowWhetherModified();
}

// Without a file open the title has no place for the mark: nothing is marked.
void TMainForm::ShowWhetherModified()
{
    setWindowModified(!FFileName.isEmpty() && configuration() != FSavedConfiguration);
}

void TMainForm::ModeRadiosClick()
{
    const std::optional<Mode> mode = ModeAt(ModeRadios->itemIndex());
    if (!mode) // nothing selected: no mode to show
        return;
    const ModeJumperRow row = ModeJumperStates(*mode);
    for (std::size_t i = 0; i < row.size(); ++i) {
        (this->*ModeJumpersA[i])->setJumperState(row[i]);
        (this->*ModeJumpersB[i])->setJumperState((this->*ModeJumpersA[i])->jumperState());
    }
    OfferTerminationsFor(*mode);
    LoadComboChange();
}

// RS-232 has no termination: the list goes out of sight and says so. Other modes offer their
// own list, and any termination chosen before carries over as full termination.
void TMainForm::OfferTerminationsFor(Mode mode)
{
    const int termination = LoadCombo->currentIndex();
    if (mode == Mode::RS232) {
        LoadCombo->hide();
        LoadCombo->setCurrentIndex(NoTermination);
        return;
    }
    const QStringList &items = TerminationsOffered(mode);
    LoadCombo->show();
    LoadCombo->setItems(items);
    LoadCombo->setCurrentIndex(CarriedTermination(termination, items));
}

void TMainForm::LoadComboChange()
{
    const TerminationJumpers jumpers = TerminationJumperStates(LoadCombo->currentIndex());
    LoadJumperTA->setJumperState(jumpers.transmit);
    LoadJumperTB->setJumperState(jumpers.transmit);
    LoadJumperRA->setJumperState(jumpers.receive);
    LoadJumperRB->setJumperState(jumpers.receive);
    ShowWhetherModified();
}

// The clicked jumper and its twin end in the state the click left the clicked one in.
void TMainForm::ModeJumper0Click(TThreeJumper *sender)
{
    SelectMode(ModeForJumperClick(0, sender->jumperState(), CurrentMode()));
}

void TMainForm::ModeJumper1Click(TThreeJumper *sender)
{
    SelectMode(ModeForJumperClick(1, sender->jumperState(), CurrentMode()));
}

void TMainForm::ModeJumper2Click(TThreeJumper *sender)
{
    SelectMode(ModeForJumperClick(2, sender->jumperState(), CurrentMode()));
}

void TMainForm::ModeJumper3Click(TThreeJumper *sender)
{
    SelectMode(ModeForJumperClick(3, sender->jumperState(), CurrentMode()));
}

// A new selection runs the mode rule through the group's report; the same selection needs the
// rule run here, to put the clicked jumper back where the mode wants it.
void TMainForm::SelectMode(Mode mode)
{
    if (ModeAt(ModeRadios->itemIndex()) == mode)
        ModeRadiosClick();
    else
        ModeRadios->setItemIndex(IndexOf(mode));
}

// A click on a jumper reaches the rules only once a mode is selected: the jumpers' start-up
// states stand for the start-up mode.
Mode TMainForm::CurrentMode() const
{
    return ModeAt(ModeRadios->itemIndex()).value_or(StartupMode);
}

void TMainForm::LoadJumperTClick(TThreeJumper *sender)
{
    ApplyTerminationClick(sender, TerminationBitOf(false, CurrentMode()));
}

void TMainForm::LoadJumperRClick(TThreeJumper *sender)
{
    ApplyTerminationClick(sender, TerminationBitOf(true, CurrentMode()));
}

void TMainForm::ApplyTerminationClick(const TThreeJumper *sender, int terminationBit)
{
    const int termination = TerminationForClick();
    LoadCombo->setCurrentIndex(TerminationAfterClick(termination, terminationBit, sender->jumperState()));
    LoadComboChange();
}

// In RS-232 the hidden list may still hold the two 2-wire items, which have no item for
// receive termination alone. A click there means transmit and receive apart, so the list takes
// its four items back first, keeping its selection.
int TMainForm::TerminationForClick()
{
    const int termination = LoadCombo->currentIndex();
    if (CurrentMode() == Mode::RS232 && LoadCombo->count() != Terminations().size()) {
        LoadCombo->setItems(Terminations());
        LoadCombo->setCurrentIndex(termination);
    }
    return termination;
}

void TMainForm::PositionComboChange()
{
    PositionDips->setValue(DipValueForPosition(PositionCombo->currentIndex()));
    ShowWhetherModified();
}

void TMainForm::PositionDipsMouseDown()
{
    const quint32 value = DipValueAfterPress(PositionDips->value());
    PositionDips->setValue(value);
    PositionCombo->setCurrentIndex(PositionForDipValue(value));
    ShowWhetherModified();
}

// The folder and the type are kept only once a sheet has been written there.
void TMainForm::SaveSettingsSheet1Click()
{
    const QString fileName = askWhereToSaveSheet(this, CurrentSheetNaming());
    if (!fileName.isEmpty() && SaveSettingsSheet(fileName))
        rememberSavedSheet(fileName);
}

void TMainForm::PrintPreviewSettingsSheet1Click()
{
    TellWhyNotPrinted(u"Print Preview"_s, previewAndPrint(SheetPrintJobFor(u"Print Preview"_s)));
}

void TMainForm::PrintSettingsSheet1Click()
{
    TellWhyNotPrinted(u"Print Settings Sheet"_s, askAndPrint(SheetPrintJobFor(u"Print Settings Sheet"_s)));
}

SheetPrintJob TMainForm::SheetPrintJobFor(const QString &caption)
{
    return {.parent = this,
            .caption = caption,
            .documentName = SheetTitle,
            .outputFileName = offeredPrintFileName(CurrentSheetNaming()),
            .layout = SettingsSheet::defaultPageLayout(),
            .print = [this](QPagedPaintDevice &printer) { PrintSettingsSheet(printer); }};
}

SheetNaming TMainForm::CurrentSheetNaming() const
{
    const BoardConfiguration current = configuration();
    return {.mode = current.modeName(),
            .position = current.stackPosition,
            .configurationName = FFileName.isEmpty() ? QString() : QFileInfo(FFileName).completeBaseName()};
}

void TMainForm::TellWhyNotPrinted(const QString &caption, const QString &failure)
{
    if (failure.isEmpty())
        return;
    MessageBox::ask({.icon = QMessageBox::Critical,
                     .caption = caption,
                     .text = u"Printing is not available: %1."_s.arg(failure),
                     .buttons = QMessageBox::Ok,
                     .defaultButton = QMessageBox::Ok});
}

bool TMainForm::SaveSettingsSheet(const QString &fileName)
{
    const QString failure = SettingsSheet(*this).save(fileName);
    if (failure.isEmpty())
        return true;
    MessageBox::ask({.icon = QMessageBox::Critical,
                     .caption = u"Save Settings Sheet"_s,
                     .text = u"The settings sheet could not be saved as \"%1\": %2."_s.arg(QDir::toNativeSeparators(fileName), failure),
                     .buttons = QMessageBox::Ok,
                     .defaultButton = QMessageBox::Ok});
    return false;
}

void TMainForm::PrintSettingsSheet(QPagedPaintDevice &printer)
{
    SettingsSheet(*this).print(printer);
}

void TMainForm::Exit2Click()
{
    close();
}

void TMainForm::Howtousethisprogram1Click()
{
    SetSup->ShowHelp();
}

void TMainForm::TechnicalSupport1Click()
{
    SetSup->ShowTechSupport();
}

void TMainForm::About1Click()
{
    MessageBox::about(u"About %1"_s.arg(ProgramName), AboutText());
}

QString TMainForm::AboutText()
{
    return u"<h3>%1</h3>"
           "<p>Version %2</p>"
           "<p>Shows how to set the jumpers and the DIP switch of the KX8-SER serial board.</p>"
           "<p>Started from the applications menu as \"%1\", or from a shell as <code>kx8-settings</code>.</p>"
           "<p>Copyright 2026 Settings developers. All rights reserved. Proprietary software: it may be "
           "installed and run without charge; it may not be redistributed in modified form without the "
           "developers' written permission.</p>"_s.arg(ProgramName, QStringLiteral(SETTINGS_VERSION));
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!MayLoseChanges()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever popups or information windows are
    // still open.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}
