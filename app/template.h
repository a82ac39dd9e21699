#pragma once
// The main window "Setup": the board photograph with its highlights, the option panels and
// the menu bar, and the rules that keep the board's settings consistent.

#include <QMainWindow>

class QAction;
class QMenu;
class QMenuBar;
class TBoardHighlight;
class TBoardImage;
class TRadioPanel;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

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
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *Exit2 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Howtousethisprogram1 = nullptr;
    QAction *TechnicalSupport1 = nullptr;

    void FormCreate();
    void Exit2Click();
    void Howtousethisprogram1Click();
    void TechnicalSupport1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void BuildBoardImage(QWidget *clientArea);
    void BuildHighlights();
    void BuildPanels(QWidget *clientArea);
    void LinkHighlights();
    void BuildMenu();
};
