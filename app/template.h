#pragma once
// The main window "Setup": the board photograph with its highlights, the option panels and
// the menu bar, and the rules that keep the board's settings consistent.

#include "BoardConfiguration.h"
#include "BoardParts.h"

#include <QMainWindow>

#include <optional>

class ChoiceList;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QMimeData;
class QPagedPaintDevice;
class RadioGroup;
class TBoardHighlight;
class TBoardImage;
class TDipSwitch;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
struct SheetNaming;
struct SheetPrintJob;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    // The size the board photograph is shown at.
    static QSize photographSize();

    // The laid-out objects, filled by the layout builder; owned through Qt's object tree.
    TBoardImage *BoardImage1 = nullptr;
    TBoardHighlight *ModeHighlight = nullptr;
    TBoardHighlight *LoadHighlight0 = nullptr;
    TBoardHighlight *COMHighlight0 = nullptr;
    TBoardHighlight *LoadHighlight1 = nullptr;
    TBoardHighlight *PositionHighlight = nullptr;
    TBoardHighlight *COMHighlight1 = nullptr;
    TRadioPanel *PositionPanel = nullptr;
    TRadioPanel *ModePanel = nullptr;
    TRadioPanel *COMPanel0 = nullptr;
    TRadioPanel *LoadPanel = nullptr;
    TRadioPanel *COMPanel1 = nullptr;
    // In ModePanel: the B column of mode jumpers under "G", the A column under "H".
    QLabel *Label14 = nullptr;
    QLabel *Label27 = nullptr;
    TThreeJumper *ModeJumperA0 = nullptr;
    TThreeJumper *ModeJumperA1 = nullptr;
    TThreeJumper *ModeJumperA2 = nullptr;
    TThreeJumper *ModeJumperA3 = nullptr;
    TThreeJumper *ModeJumperB0 = nullptr;
    TThreeJumper *ModeJumperB1 = nullptr;
    TThreeJumper *ModeJumperB2 = nullptr;
    TThreeJumper *ModeJumperB3 = nullptr;
    QLabel *Label0 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    RadioGroup *ModeRadios = nullptr;
    // In LoadPanel: the termination jumpers, rows from the top RX B, TX B, RX A, TX A.
    TThreeJumper *LoadJumperRB = nullptr;
    TThreeJumper *LoadJumperTB = nullptr;
    TThreeJumper *LoadJumperRA = nullptr;
    TThreeJumper *LoadJumperTA = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *RLLabelB = nullptr;
    QLabel *TLLabelB = nullptr;
    QLabel *RLLabelA = nullptr;
    QLabel *TLLabelA = nullptr;
    ChoiceList *LoadCombo = nullptr;
    // In PositionPanel.
    TDipSwitch *PositionDips = nullptr;
    ChoiceList *PositionCombo = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *Open1 = nullptr;
    QAction *Save1 = nullptr;
    QAction *SaveAs1 = nullptr;
    QMenu *OpenRecent1 = nullptr;
    QAction *CompareWith1 = nullptr;
    QAction *BoardDetails1 = nullptr;
    QAction *SaveSettingsSheet1 = nullptr;
    QAction *PrintPreviewSettingsSheet1 = nullptr;
    QAction *PrintSettingsSheet1 = nullptr;
    QAction *Exit2 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Howtousethisprogram1 = nullptr;
    QAction *TechnicalSupport1 = nullptr;
    QAction *About1 = nullptr;
    TSetupSupporter *SetSup = nullptr;

    void FormCreate();

    // The board's configuration as the controls hold it, with the free texts kept beside them.
    BoardConfiguration configuration() const;
    // Makes a configuration's choices as a person's picks make them, through the handlers below:
    // the mode first, then the termination from the list the mode leaves, then the position.
    void apply(const BoardConfiguration &configuration);

    // The window shows the configuration file a configuration came from or went to: its name
    // in the title, and whether the configuration has changed since.
    void TakeConfigurationFile(const QString &fileName, const BoardConfiguration &saved);
    // The file open in the window, as it was named; empty when none is.
    QString configurationFileName() const { return FFileName; }

    // The configuration files (MainFormFiles.cpp). Open, Open Recent, a dropped file and
    // closing the window first ask what to do with changes not saved to the open file.
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    // Lists the recent files that still exist as the submenu opens.
    void OpenRecent1Popup();
    void CompareWith1Click();
    void BoardDetails1Click();
    // Reads the file into the window; an unreadable file is told in a message box with the
    // reader's line, and leaves the window as it was. False when nothing was opened.
    bool OpenConfigurationFile(const QString &fileName);
    // Writes the window's configuration to the file, which becomes the open file; a failure is
    // told in a message box that names the file and the reason.
    bool SaveConfigurationFile(const QString &fileName);

    // Which of every port's jumpers a drawn jumper is, and the port it is drawn for.
    struct DrawnJumper
    {
        BoardParts::JumperIndex onBoard;
        QString port;
    };
    std::optional<DrawnJumper> DrawnJumperOf(const TThreeJumper &jumper) const;

    // The board rules. The controls are the state: the mode is ModeRadios' selected item, the
    // termination LoadCombo's, the stack position PositionDips' value.
    void ModeRadiosClick();
    void LoadComboChange();
    void ModeJumper0Click(TThreeJumper *sender);
    void ModeJumper1Click(TThreeJumper *sender);
    void ModeJumper2Click(TThreeJumper *sender);
    void ModeJumper3Click(TThreeJumper *sender);
    void LoadJumperTClick(TThreeJumper *sender);
    void LoadJumperRClick(TThreeJumper *sender);
    void PositionComboChange();
    void PositionDipsMouseDown();

    // The settings sheet of the board as it is set now (SettingsSheet): saved, shown before
    // printing, or printed.
    void SaveSettingsSheet1Click();
    void PrintPreviewSettingsSheet1Click();
    void PrintSettingsSheet1Click();
    // Writes the sheet; a failure is told in a message box that names the file and the reason.
    bool SaveSettingsSheet(const QString &fileName);
    void PrintSettingsSheet(QPagedPaintDevice &printer);

    void Exit2Click();
    void Howtousethisprogram1Click();
    void TechnicalSupport1Click();
    void About1Click();
    // The program's name, version, licence and how it is started, as Help > About shows them.
    static QString AboutText();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildForm();
    void BuildBoardImage(QWidget *clientArea);
    void BuildHighlights();
    void BuildPanels(QWidget *clientArea);
    void BuildJumpers();
    void BuildLabels();
    void BuildPositionDips();
    void BuildModeRadios();
    void BuildChoiceLists();
    void LinkHighlights();
    void BuildMenu();
    void BuildSetupSupporter();

    // The mode and stack position the sheet's offered name carries.
    SheetNaming CurrentSheetNaming() const;
    SheetPrintJob SheetPrintJobFor(const QString &caption);
    void TellWhyNotPrinted(const QString &caption, const QString &failure);

    BoardRules::Mode CurrentMode() const;
    void SelectMode(BoardRules::Mode mode);
    void OfferTerminationsFor(BoardRules::Mode mode);
    void ApplyTerminationClick(const TThreeJumper *sender, int terminationBit);
    int TerminationForClick();

    // Marks the title when the configuration differs from the open file's.
    void ShowWhetherModified();
    // Asks Save, Discard or Cancel when the open file has changes not saved. True when the
    // window may go on to lose them.
    bool MayLoseChanges();
    // Asks for a configuration file to read, starting beside the open or the last file.
    QString AskConfigurationFileToRead(const QString &caption);
    // The file's configuration, or nothing after telling why it could not be read.
    std::optional<BoardConfiguration> ReadConfigurationFile(const QString &caption, const QString &fileName);
    void OpenRecentFile(const QString &fileName);
    // The name dropped on the window when it is one configuration file on this machine.
    static QString DroppedConfigurationFile(const QMimeData &data);

    BoardNotes FNotes;
    QString FFileName;
    BoardConfiguration FSavedConfiguration;
};
