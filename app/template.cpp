#include "template.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "BoardPhotograph.h"
#include "RadioPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

namespace {

using namespace Qt::StringLiterals;

// The main window as laid out at 96 pixels per inch.
struct FormLayout
{
    QString caption;
    QSize clientSize;
    QColor color;
    QString fontFamily;
    int fontPixelHeight;
};

const FormLayout MainFormLayout{
    .caption = u"Setup"_s,
    .clientSize = {804, 589},
    .color = Qt::white,
    .fontFamily = u"MS Sans Serif"_s,
    .fontPixelHeight = 11, // 8 point, text height 13
};

struct BoardImageLayout
{
    QRect bounds;
    QSize maximumSize;
    bool autoSize;
    bool stretch;
};

const BoardImageLayout BoardImage1Layout{
    .bounds = {195, 133, 400, 400},
    .maximumSize = {400, 400},
    .autoSize = false,
    .stretch = true,
};

// The highlight circles over the photograph, in the board image's coordinates, in creation
// order: the menus list their groups in this order.
struct HighlightLayout
{
    TBoardHighlight *TMainForm::*member;
    QString name;
    QRect bounds;
    QString title;
    THighlightType type;
    TRadioPanel *TMainForm::*radioPanel;
};

const std::vector<HighlightLayout> HighlightsLayout{
    {&TMainForm::ModeHighlight, u"ModeHighlight"_s, {105, 284, 111, 109}, u"Protocol/&Mode"_s, htSettings, &TMainForm::ModePanel},
    {&TMainForm::LoadHighlight0, u"LoadHighlight0"_s, {72, 74, 31, 256}, u"&Load"_s, htSettings, &TMainForm::LoadPanel},
    {&TMainForm::COMHighlight0, u"COMHighlight0"_s, {8, 94, 27, 217}, u"Serial Ports A-D"_s, htOptions, &TMainForm::COMPanel0},
    {&TMainForm::LoadHighlight1, u"LoadHighlight1"_s, {297, 80, 31, 247}, u"&Load"_s, htSettings, &TMainForm::LoadPanel},
    {&TMainForm::PositionHighlight, u"PositionHighlight"_s, {46, 367, 42, 24}, u"Position"_s, htSettings, &TMainForm::PositionPanel},
    {&TMainForm::COMHighlight1, u"COMHighlight1"_s, {361, 94, 31, 216}, u"Serial Ports E-H"_s, htOptions, &TMainForm::COMPanel1},
};

// The option panels, hidden on the main window until their popups take them; places are in
// the main window's client area and fix where each popup opens.
struct PanelLayout
{
    TRadioPanel *TMainForm::*member;
    QString name;
    QRect bounds;
    QStringList lines;
};

const std::vector<PanelLayout> PanelsLayout{
    {&TMainForm::PositionPanel, u"PositionPanel"_s, {488, 488, 313, 97},
     {u"The DIP switch MUST be set to reflect the board's position relative to the processor board. "
      "For more information please see the manual."_s}},
    {&TMainForm::ModePanel, u"ModePanel"_s, {264, 8, 257, 217},
     {u"These jumpers are used to set the protocol for each port."_s, QString(),
      u"Ports G and H are shown the same above, but ports can be set differently."_s}},
    {&TMainForm::COMPanel0, u"COMPanel0"_s, {-88, 416, 273, 9}, {u"Connector P1 contains serial ports A-D."_s}},
    {&TMainForm::LoadPanel, u"LoadPanel"_s, {8, 40, 137, 217},
     {u"The Term jumpers are used to apply load to the balanced lines. This is not used in RS-232 mode; "
      "in 2-wire RS-485 mode, TX Term controls both; otherwise, TX and RX can be set separately."_s,
      QString(), u"Ports A and B are shown the same above, but ports can be set differently."_s}},
    {&TMainForm::COMPanel1, u"COMPanel1"_s, {608, 328, 273, 9}, {u"Connector P2 contains serial ports E-H."_s}},
};

struct MenuItemLayout
{
    QAction *TMainForm::*item;
    QString caption;
    void (TMainForm::*command)();
};

struct MenuLayout
{
    QMenu *TMainForm::*menu;
    QString caption;
    std::vector<MenuItemLayout> items;
};

const std::vector<MenuLayout> MainMenu1Layout{
    {&TMainForm::File1, u"&File"_s, {{&TMainForm::Exit2, u"&Exit"_s, &TMainForm::Exit2Click}}},
    {&TMainForm::Help1,
     u"&Help"_s,
     {{&TMainForm::Howtousethisprogram1, u"H&ow to use this program"_s,
       &TMainForm::Howtousethisprogram1Click},
      {&TMainForm::TechnicalSupport1, u"&Technical Support"_s,
       &TMainForm::TechnicalSupport1Click}}},
};

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    BuildForm();
    FormCreate();
}

void TMainForm::BuildForm()
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(MainFormLayout.caption);
    QFont font(MainFormLayout.fontFamily);
    font.setPixelSize(MainFormLayout.fontPixelHeight);
    setFont(font);

    auto *clientArea = new QWidget(this);
    clientArea->setAutoFillBackground(true);
    QPalette palette = clientArea->palette();
    palette.setColor(QPalette::Window, MainFormLayout.color);
    clientArea->setPalette(palette);
    setCentralWidget(clientArea);

    BuildBoardImage(clientArea);
    BuildHighlights();
    BuildPanels(clientArea);
    LinkHighlights();
    BuildMenu();

    // The restored size is the laid-out client area, centred on the screen; the program
    // starts maximised. The frame stays resizable: window managers refuse to maximise a
    // window of fixed size.
    resize(MainFormLayout.clientSize.width(),
           MainFormLayout.clientSize.height() + MainMenu1->sizeHint().height());
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);
}

void TMainForm::BuildBoardImage(QWidget *clientArea)
{
    BoardImage1 = new TBoardImage(clientArea);
    BoardImage1->setObjectName(u"BoardImage1"_s);
    BoardImage1->setGeometry(BoardImage1Layout.bounds);
    BoardImage1->setMaximumSize(BoardImage1Layout.maximumSize);
    BoardImage1->setAutoSize(BoardImage1Layout.autoSize);
    BoardImage1->setStretch(BoardImage1Layout.stretch);
    BoardImage1->setPicture(decodeBoardPhotograph(builtInBoardPhotograph()));
    BoardImage1->setAccessibleName(u"Board photograph"_s);
}

void TMainForm::BuildHighlights()
{
    for (const HighlightLayout &layout : HighlightsLayout) {
        auto *highlight = new TBoardHighlight(BoardImage1);
        this->*layout.member = highlight;
        highlight->setObjectName(layout.name);
        highlight->setGeometry(layout.bounds);
        highlight->setTitle(layout.title);
        highlight->setHighlightType(layout.type);
        highlight->setAccessibleName(TBoardHighlight::MakeCaptionText(layout.title));
    }
}

void TMainForm::BuildPanels(QWidget *clientArea)
{
    for (const PanelLayout &layout : PanelsLayout) {
        auto *panel = new TRadioPanel(clientArea);
        this->*layout.member = panel;
        panel->setObjectName(layout.name);
        panel->setGeometry(layout.bounds);
        panel->setBevelOuter(TRadioPanel::bvNone);
        panel->setLines(layout.lines);
        // The panel keeps the layout font when its popup takes it off the main window.
        panel->setFont(font());
    }
}

// References between laid-out objects are made once all of them exist.
void TMainForm::LinkHighlights()
{
    for (const HighlightLayout &layout : HighlightsLayout)
        (this->*layout.member)->setRadioPanel(this->*layout.radioPanel);
    BoardImage1->setFirst(PositionHighlight);
}

void TMainForm::BuildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(u"MainMenu1"_s);
    // Menus keep the desktop's own menu font, not the layout font of the client area.
    MainMenu1->setFont(QApplication::font(MainMenu1));
    for (const MenuLayout &menuLayout : MainMenu1Layout) {
        QMenu *menu = MainMenu1->addMenu(menuLayout.caption);
        this->*menuLayout.menu = menu;
        for (const MenuItemLayout &itemLayout : menuLayout.items) {
            QAction *item = menu->addAction(itemLayout.caption);
            this->*itemLayout.item = item;
            connect(item, &QAction::triggered, this, itemLayout.command);
        }
    }
    BoardImage1->setMenu(MainMenu1);
}

void TMainForm::FormCreate()
{
    winId();
}

void TMainForm::Exit2Click()
{
    close();
}

// The help and technical-support windows arrive with the setup supporter.
void TMainForm::Howtousethisprogram1Click() {}
void TMainForm::TechnicalSupport1Click() {}

void TMainForm::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever popups or information windows are
    // still open.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}
