// The main window's layout: the tables of its objects, as laid out at 96 pixels per inch, and
// the small builder that makes the objects from them and fills the named members.
#include "template.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "BoardPhotograph.h"
#include "BoardParts.h"
#include "BoardRules.h"
#include "ChoiceList.h"
#include "DipSwitch.h"
#include "RadioGroup.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "StartupPhase.h"
#include "ThreeJumper.h"
#include "WindowGeometry.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>

namespace {

using namespace Qt::StringLiterals;

// The main window as laid out at 96 pixels per inch.
struct FormLayout
{
    // Sizes here are plain pixels and are not scaled when the window is built.
    QString caption;
    QSize clientSize;
    QColor color;
    QString fontFamily;
    // 8 point at 96 pixels per inch is 8 × 96 / 72 = 10.67, rounded to 11.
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

// The bounds equal the maximum size, and photographSize() and the decoding of the photograph both
// take their 400 by 400 from them. Changing the size means moving the highlights too, since their
// places are pixels within this square.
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
    // A pointer to member names the window's field without needing a window, so the table can be a
    // constant. The builder resolves it with this->* and stores the new object there.
    TBoardHighlight *TMainForm::*member;
    QString name;
    QRect bounds;
    QString title;
    THighlightType type;
    // Resolved in LinkHighlights and not at creation, because the panels are built after the
    // highlights.
    TRadioPanel *TMainForm::*radioPanel;
};

// Each circle lies within the 400 by 400 image; the widest reach is COMHighlight1 at 361 + 31 =
// 392. Both "Load" circles lead to the same LoadPanel, one for each side of the board.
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
    // The panel's text, one entry per paragraph; an empty string stands between paragraphs as a
    // spacer.
    QStringList lines;
};

// Places may lie outside the client area: COMPanel0 starts at -88 and COMPanel1 ends at 608 + 273
// = 881 in a window 804 wide. Adjacent literals without a comma join into one entry, so a comma
// added there would split the paragraph.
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

// The controls inside the option panels; places are in their panel's coordinates, and a
// control may stand partly outside its panel, which clips it.
using PanelMember = TRadioPanel *TMainForm::*;

// Every jumper stands on end (otLeft), pins running from top to bottom, and is never open: a
// click moves the shunt between the upper pins (jsRight) and the lower pins (jsLeft).
constexpr TOrientationType JumperOrientation = otLeft;

// Each drawn jumper is one of every port's jumpers (BoardParts), drawn for one port.
struct JumperLayout
{
    TThreeJumper *TMainForm::*member;
    QString name;
    // The panel that becomes the jumper's parent. BuildPanels must have filled this member first,
    // or the jumper would be created without a parent.
    PanelMember panel;
    QRect bounds;
    TJumperState state;
    // The handler receives the jumper clicked, so one handler can serve the same row of two ports.
    void (TMainForm::*click)(TThreeJumper *);
    // Together with the port this is what DrawnJumperOf answers; building the jumper does not use
    // either of them.
    BoardParts::JumperIndex onBoard;
    QString port;
};

// Rows stand 48 pixels apart, at 20, 68, 116 and 164 for the modes and from -8 to 136 for the
// load. In the mode rows the names with A are port H and those with B port G, while in the load
// rows the letters match the ports. Go by the last column, not by the name. The G column starts at
// -5, so its left 5 pixels are clipped.
const std::vector<JumperLayout> JumpersLayout{
    {&TMainForm::ModeJumperA0, u"ModeJumperA0"_s, &TMainForm::ModePanel, {19, 20, 18, 41}, jsRight, &TMainForm::ModeJumper0Click,
     BoardParts::ModeRow1, u"H"_s},
    {&TMainForm::ModeJumperA1, u"ModeJumperA1"_s, &TMainForm::ModePanel, {19, 68, 18, 41}, jsLeft, &TMainForm::ModeJumper1Click,
     BoardParts::ModeRow2, u"H"_s},
    {&TMainForm::ModeJumperA2, u"ModeJumperA2"_s, &TMainForm::ModePanel, {19, 116, 18, 41}, jsRight, &TMainForm::ModeJumper2Click,
     BoardParts::ModeRow3, u"H"_s},
    {&TMainForm::ModeJumperA3, u"ModeJumperA3"_s, &TMainForm::ModePanel, {19, 164, 18, 41}, jsLeft, &TMainForm::ModeJumper3Click,
     BoardParts::ModeRow4, u"H"_s},
    {&TMainForm::ModeJumperB0, u"ModeJumperB0"_s, &TMainForm::ModePanel, {-5, 20, 18, 41}, jsRight, &TMainForm::ModeJumper0Click,
     BoardParts::ModeRow1, u"G"_s},
    {&TMainForm::ModeJumperB1, u"ModeJumperB1"_s, &TMainForm::ModePanel, {-5, 68, 18, 41}, jsLeft, &TMainForm::ModeJumper1Click,
     BoardParts::ModeRow2, u"G"_s},
    {&TMainForm::ModeJumperB2, u"ModeJumperB2"_s, &TMainForm::ModePanel, {-5, 116, 18, 41}, jsRight, &TMainForm::ModeJumper2Click,
     BoardParts::ModeRow3, u"G"_s},
    {&TMainForm::ModeJumperB3, u"ModeJumperB3"_s, &TMainForm::ModePanel, {-5, 164, 18, 41}, jsLeft, &TMainForm::ModeJumper3Click,
     BoardParts::ModeRow4, u"G"_s},
    {&TMainForm::LoadJumperRB, u"LoadJumperRB"_s, &TMainForm::LoadPanel, {32, -8, 18, 41}, jsLeft, &TMainForm::LoadJumperRClick,
     BoardParts::ReceiveTerm, u"B"_s},
    {&TMainForm::LoadJumperTB, u"LoadJumperTB"_s, &TMainForm::LoadPanel, {32, 40, 18, 41}, jsLeft, &TMainForm::LoadJumperTClick,
     BoardParts::TransmitTerm, u"B"_s},
    {&TMainForm::LoadJumperRA, u"LoadJumperRA"_s, &TMainForm::LoadPanel, {32, 88, 18, 41}, jsLeft, &TMainForm::LoadJumperRClick,
     BoardParts::ReceiveTerm, u"A"_s},
    {&TMainForm::LoadJumperTA, u"LoadJumperTA"_s, &TMainForm::LoadPanel, {32, 136, 18, 41}, jsLeft, &TMainForm::LoadJumperTClick,
     BoardParts::TransmitTerm, u"A"_s},
};

// Labels keep their boxes and texts for the whole run; the text is centred vertically.
struct LabelLayout
{
    QLabel *TMainForm::*member;
    QString name;
    PanelMember panel;
    QRect bounds;
    QString caption;
    // Horizontal part only; BuildLabels adds the vertical centring.
    Qt::Alignment alignment;
};

// The mode texts come from BoardParts, so they change there and not here. Each pair sits beside
// its jumper: row 1 spans 20 to 61, with the upper label at 24 and the lower at 40. The ON labels
// share their jumper's top edge and OFF stands 24 pixels lower. A label moved here does not move
// its jumper, so change both tables together.
const std::vector<LabelLayout> LabelsLayout{
    {&TMainForm::Label14, u"Label14"_s, &TMainForm::ModePanel, {-8, 0, 25, 17}, u"G"_s, Qt::AlignHCenter},
    {&TMainForm::Label27, u"Label27"_s, &TMainForm::ModePanel, {16, 0, 25, 17}, u"H"_s, Qt::AlignHCenter},
    // Beside the upper and lower pins of each row of mode jumpers.
    {&TMainForm::Label0, u"Label0"_s, &TMainForm::ModePanel, {40, 24, 105, 17}, BoardParts::Jumper(BoardParts::ModeRow1).upperLabel, Qt::AlignLeft},
    {&TMainForm::Label1, u"Label1"_s, &TMainForm::ModePanel, {40, 40, 105, 17}, BoardParts::Jumper(BoardParts::ModeRow1).lowerLabel, Qt::AlignLeft},
    {&TMainForm::Label2, u"Label2"_s, &TMainForm::ModePanel, {40, 72, 105, 17}, BoardParts::Jumper(BoardParts::ModeRow2).upperLabel, Qt::AlignLeft},
    {&TMainForm::Label3, u"Label3"_s, &TMainForm::ModePanel, {40, 88, 105, 17}, BoardParts::Jumper(BoardParts::ModeRow2).lowerLabel, Qt::AlignLeft},
    {&TMainForm::Label4, u"Label4"_s, &TMainForm::ModePanel, {40, 120, 105, 17}, BoardParts::Jumper(BoardParts::ModeRow3).upperLabel, Qt::AlignLeft},
    {&TMainForm::Label5, u"Label5"_s, &TMainForm::ModePanel, {40, 136, 105, 17}, BoardParts::Jumper(BoardParts::ModeRow3).lowerLabel, Qt::AlignLeft},
    {&TMainForm::Label6, u"Label6"_s, &TMainForm::ModePanel, {40, 168, 105, 17}, BoardParts::Jumper(BoardParts::ModeRow4).upperLabel, Qt::AlignLeft},
    {&TMainForm::Label7, u"Label7"_s, &TMainForm::ModePanel, {40, 184, 209, 25}, BoardParts::Jumper(BoardParts::ModeRow4).lowerLabel, Qt::AlignLeft},
    // A termination jumper is ON on its upper pins and OFF on its lower pins.
    {&TMainForm::Label10, u"Label10"_s, &TMainForm::LoadPanel, {0, -8, 25, 17}, u"ON"_s, Qt::AlignRight},
    {&TMainForm::Label11, u"Label11"_s, &TMainForm::LoadPanel, {0, 16, 25, 17}, u"OFF"_s, Qt::AlignRight},
    {&TMainForm::Label13, u"Label13"_s, &TMainForm::LoadPanel, {0, 40, 25, 17}, u"ON"_s, Qt::AlignRight},
    {&TMainForm::Label12, u"Label12"_s, &TMainForm::LoadPanel, {0, 64, 25, 17}, u"OFF"_s, Qt::AlignRight},
    {&TMainForm::Label15, u"Label15"_s, &TMainForm::LoadPanel, {0, 88, 25, 17}, u"ON"_s, Qt::AlignRight},
    {&TMainForm::Label16, u"Label16"_s, &TMainForm::LoadPanel, {0, 112, 25, 17}, u"OFF"_s, Qt::AlignRight},
    {&TMainForm::Label17, u"Label17"_s, &TMainForm::LoadPanel, {0, 136, 25, 17}, u"ON"_s, Qt::AlignRight},
    {&TMainForm::Label18, u"Label18"_s, &TMainForm::LoadPanel, {0, 160, 25, 17}, u"OFF"_s, Qt::AlignRight},
    {&TMainForm::RLLabelB, u"RLLabelB"_s, &TMainForm::LoadPanel, {56, 0, 73, 25}, u"RX Term B"_s, Qt::AlignLeft},
    {&TMainForm::TLLabelB, u"TLLabelB"_s, &TMainForm::LoadPanel, {56, 48, 73, 25}, u"TX Term B"_s, Qt::AlignLeft},
    {&TMainForm::RLLabelA, u"RLLabelA"_s, &TMainForm::LoadPanel, {56, 96, 73, 25}, u"RX Term A"_s, Qt::AlignLeft},
    {&TMainForm::TLLabelA, u"TLLabelA"_s, &TMainForm::LoadPanel, {56, 144, 73, 25}, u"TX Term A"_s, Qt::AlignLeft},
};

// The switch's properties are written in this order: orientation, switch count, binary text,
// value.
struct DipSwitchLayout
{
    TDipSwitch *TMainForm::*member;
    QString name;
    PanelMember panel;
    QRect bounds;
    TOrientationType orientation;
    quint8 numSwitches;
    // The same setting as value, written in binary digits; keep the two in step.
    QString binaryValueStr;
    quint32 value;
    void (TMainForm::*mouseDown)();
};

// Two switches, both on: "11" in binary is 2 + 1 = 3, the value given after it.
const DipSwitchLayout PositionDipsLayout{
    &TMainForm::PositionDips, u"PositionDips"_s, &TMainForm::PositionPanel, {24, 24, 41, 41}, otRight, 2, u"11"_s,
    3, &TMainForm::PositionDipsMouseDown};

// No item is selected in the layout.
struct RadioGroupLayout
{
    RadioGroup *TMainForm::*member;
    QString name;
    PanelMember panel;
    QRect bounds;
    QString caption;
    QStringList items;
    void (TMainForm::*click)();
};

// ModeNames() runs while this file's constants are being initialised, so it must not depend on a
// constant of another source file that is itself built at run time: C++ does not fix the order
// between files. The same holds for the BoardParts and BoardRules calls in the other tables. The
// box starts at x 144, one pixel inside the labels that end at 40 + 105 = 145.
const RadioGroupLayout ModeRadiosLayout{
    &TMainForm::ModeRadios, u"ModeRadios"_s, &TMainForm::ModePanel, {144, 64, 105, 97}, u" Mode "_s, BoardRules::ModeNames(),
    &TMainForm::ModeRadiosClick};

// Pick-only lists with no item selected in the layout.
struct ChoiceListLayout
{
    ChoiceList *TMainForm::*member;
    QString name;
    PanelMember panel;
    QRect bounds;
    int itemHeight;
    QStringList items;
    void (TMainForm::*change)();
};

// Each list fits its panel's width: 8 + 121 = 129 of 137, and 72 + 225 = 297 of 313. The items
// come from BoardRules, so their order and wording are changed there.
const std::vector<ChoiceListLayout> ChoiceListsLayout{
    {&TMainForm::LoadCombo, u"LoadCombo"_s, &TMainForm::LoadPanel, {8, 184, 121, 21}, 13, BoardRules::Terminations(), &TMainForm::LoadComboChange},
    {&TMainForm::PositionCombo, u"PositionCombo"_s, &TMainForm::PositionPanel, {72, 32, 225, 21}, 13, BoardRules::Positions(), &TMainForm::PositionComboChange},
};

// The setup supporter: the maker and card names in the help, heading and support texts. This
// board asks for no card search and no calibration.
struct SupporterLayout
{
    QString companyName;
    QString cardNameA;
    QString cardNameB;
    bool useCardNameB;
    QString callHow;
    bool multiPort;
    quint8 channels;
    bool changeButtons;
    bool series;
};

// The eight channels are the ports A to H, four on each of the two connectors named in the panels.
const SupporterLayout SetSupLayout{
    .companyName = u"TELVA"_s,
    .cardNameA = u"KX8-SER"_s,
    .cardNameB = u"KX8-SER/B"_s,
    .useCardNameB = false,
    .callHow = u"between 8 am and 5 pm Pacific Time at 1-800-555-0142"_s,
    .multiPort = true,
    .channels = 8,
    .changeButtons = true,
    .series = false,
};

// A row without an item or a submenu is a separator. A submenu's command runs as it opens.
struct MenuItemLayout
{
    // Null for a separator and also for a submenu row, so this field alone does not tell the two
    // apart; BuildMenu looks at submenu first.
    QAction *TMainForm::*item;
    QString caption;
    void (TMainForm::*command)();
    // Left empty, the item simply has no shortcut, which lets a row end after its command.
    QKeySequence shortcut{};
    QMenu *TMainForm::*submenu = nullptr;
};

// Must stay above MainMenu1Layout, which copies it: constants within one file are initialised in
// the order they are written.
const MenuItemLayout MenuSeparator{nullptr, {}, nullptr};

struct MenuLayout
{
    QMenu *TMainForm::*menu;
    QString caption;
    std::vector<MenuItemLayout> items;
};

// Rows appear in the order written. "Open Recent" names no action of its own: its command fills
// the submenu, and the actions inside it are made anew each time it opens.
const std::vector<MenuLayout> MainMenu1Layout{
    {&TMainForm::File1,
     u"&File"_s,
     {{&TMainForm::Open1, u"&Open..."_s, &TMainForm::Open1Click, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {&TMainForm::Save1, u"&Save"_s, &TMainForm::Save1Click, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {&TMainForm::SaveAs1, u"Save &As..."_s, &TMainForm::SaveAs1Click, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {nullptr, u"Open &Recent"_s, &TMainForm::OpenRecent1Popup, {}, &TMainForm::OpenRecent1},
      {&TMainForm::CompareWith1, u"&Compare With..."_s, &TMainForm::CompareWith1Click},
      {&TMainForm::BoardDetails1, u"Board &Details..."_s, &TMainForm::BoardDetails1Click},
      MenuSeparator,
      {&TMainForm::SaveSettingsSheet1, u"&Save Settings Sheet..."_s, &TMainForm::SaveSettingsSheet1Click,
       QKeySequence(Qt::CTRL | Qt::Key_E)},
      {&TMainForm::PrintPreviewSettingsSheet1, u"Print Pre&view..."_s, &TMainForm::PrintPreviewSettingsSheet1Click},
      {&TMainForm::PrintSettingsSheet1, u"&Print Settings Sheet..."_s, &TMainForm::PrintSettingsSheet1Click,
       QKeySequence(Qt::CTRL | Qt::Key_P)},
      MenuSeparator,
      {&TMainForm::Exit2, u"&Exit"_s, &TMainForm::Exit2Click, QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
    {&TMainForm::Help1,
     u"&Help"_s,
     {{&TMainForm::Howtousethisprogram1, u"H&ow to use this program"_s,
       &TMainForm::Howtousethisprogram1Click},
      {&TMainForm::TechnicalSupport1, u"&Technical Support"_s,
       &TMainForm::TechnicalSupport1Click},
      {&TMainForm::About1, u"&About KX8-SER Settings"_s, &TMainForm::About1Click}}},
};

} // namespace
// Finds the row by the jumper's address, so it answers only after BuildJumpers has filled the
// members. ModeJumperB2, for instance, gives ModeRow3 and port "G". A jumper that is not in the
// table gives no value, which the caller must check for.
std::optional<TMainForm::DrawnJumper> TMainForm::DrawnJumperOf(const TThreeJumper &jumper) const
{
    for (const JumperLayout &layout : JumpersLayout) {
        if (this->*layout.member == &jumper)
            return DrawnJumper{layout.onBoard, layout.port};
    }
    return std::nullopt;
}

// Reads only the layout constant, so the answer does not depend on whether the form is built. It
// is the same size BuildBoardImage asks the photograph for.
QSize TMainForm::photographSize()
{
    return BoardImage1Layout.bounds.size();
}

// Meant to run once per window, since a second run would overwrite the members with new objects.
// The order of the steps matters: a parent must exist before its children, and links are made when
// both ends are there.
void TMainForm::BuildForm()
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(MainFormLayout.caption);
    QFont font(MainFormLayout.fontFamily);
    // A size in pixels keeps the text in proportion to the fixed boxes; a point size would grow
    // with the screen's logical resolution and overflow them.
    font.setPixelSize(MainFormLayout.fontPixelHeight);
    setFont(font);

    auto *clientArea = new QWidget(this);
    // A plain child widget does not paint its own background, so without this the white set below
    // would not show.
    clientArea->setAutoFillBackground(true);
    QPalette palette = clientArea->palette();
    palette.setColor(QPalette::Window, MainFormLayout.color);
    clientArea->setPalette(palette);
    setCentralWidget(clientArea);

    // The highlights are children of the board image, and the jumpers, labels, switch, group and
    // lists are children of the panels, so these three calls must come first in this order.
    BuildBoardImage(clientArea);
    BuildHighlights();
    BuildPanels(clientArea);
    // The group and the lists come last, to stand above the drawn controls and labels where
    // their boxes meet.
    BuildJumpers();
    // Widgets created later under the same parent stand above earlier ones, so moving a call here
    // changes what covers what.
    BuildLabels();
    BuildPositionDips();
    BuildModeRadios();
    BuildChoiceLists();
    // Needs the highlights and the panels; nothing before this line connects a highlight to its
    // popup's panel.
    LinkHighlights();
    BuildMenu();
    BuildSetupSupporter();
    // Without this the window gets no drag or drop events, and files dropped on it would be
    // ignored.
    setAcceptDrops(true);

    // The window fills the desktop's work area: restored, frame included; at start maximised.
    // The frame stays resizable: window managers refuse to maximise a window of fixed size.
    // Without a screen that tells its work area it keeps its laid-out size.
    resize(MainFormLayout.clientSize);
    // An empty rectangle means no work area is known; the size set just above then stands.
    if (const QRect workArea = WindowGeometry::workArea(*this); !workArea.isEmpty()) {
        WindowGeometry &geometry = WindowGeometry::of(*this);
        // The outer size counts the frame, so the frame's edges and not the client area meet the
        // work area. The placing callback ignores the size it is offered and always answers the
        // top left corner.
        geometry.setOuterSize(workArea.size());
        geometry.placeBy([workArea](QSize) { return workArea.topLeft(); });
    }
    // Set after the normal size and place, so that restoring the maximised window has those to go
    // back to.
    setWindowState(Qt::WindowMaximized);
}

// Must run before the highlights, which take BoardImage1 as parent, and before LinkHighlights and
// BuildMenu, which call it.
void TMainForm::BuildBoardImage(QWidget *clientArea)
{
    BoardImage1 = new TBoardImage(clientArea);
    BoardImage1->setObjectName(u"BoardImage1"_s);
    BoardImage1->setGeometry(BoardImage1Layout.bounds);
    BoardImage1->setMaximumSize(BoardImage1Layout.maximumSize);
    BoardImage1->setAutoSize(BoardImage1Layout.autoSize);
    BoardImage1->setStretch(BoardImage1Layout.stretch);
    // Asked for at the size of the bounds, so the picture matches the box it is shown in.
    const ShownPhotograph photograph = boardPhotograph(BoardImage1Layout.bounds.size());
    // The last argument is a function handed over for the image to call; it is not run on this
    // line.
    BoardImage1->setPicture(photograph.size, photograph.shown, redecodeBoardPhotograph);
    BoardImage1->setAccessibleName(u"Board photograph"_s);
}

// Gives each circle everything but its panel, which does not exist yet. LinkHighlights sets that
// later from the same table.
void TMainForm::BuildHighlights()
{
    for (const HighlightLayout &layout : HighlightsLayout) {
        // As children of the image, the circles take their bounds from its top left corner:
        // ModeHighlight at 105, 284 lies at 300, 417 in the client area.
        auto *highlight = new TBoardHighlight(BoardImage1);
        this->*layout.member = highlight;
        highlight->setObjectName(layout.name);
        highlight->setGeometry(layout.bounds);
        highlight->setTitle(layout.title);
        highlight->setHighlightType(layout.type);
    }
}

// Panels start as children of the client area, so their bounds are client coordinates. Filling the
// members here is what lets the later builders find their parents.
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

void TMainForm::BuildJumpers()
{
    for (const JumperLayout &layout : JumpersLayout) {
        auto *jumper = new TThreeJumper(this->*layout.panel);
        this->*layout.member = jumper;
        jumper->setObjectName(layout.name);
        jumper->setGeometry(layout.bounds);
        jumper->setOrientation(JumperOrientation);
        jumper->setAllowOpen(false);
        // Set before the click is connected, so giving the starting position cannot reach a
        // handler while the form is half built.
        jumper->setJumperState(layout.state);
        // The signal does not say which jumper was clicked in a form the handlers share, so the
        // lambda passes it along. Both captures are copies and stay valid after the loop. With the
        // window as context, the connection ends when the window does.
        connect(jumper, &TThreeJumper::clicked, this, [this, jumper, click = layout.click] { (this->*click)(jumper); });
    }
}

void TMainForm::BuildLabels()
{
    for (const LabelLayout &layout : LabelsLayout) {
        auto *label = new QLabel(layout.caption, this->*layout.panel);
        this->*layout.member = label;
        label->setObjectName(layout.name);
        label->setTextFormat(Qt::PlainText); // the caption shows as written
        label->setGeometry(layout.bounds);
        // The table gives the horizontal alignment; setting that alone would leave the text at the
        // top of its box.
        label->setAlignment(layout.alignment | Qt::AlignVCenter);
    }
}

// The setters follow the order of the table, the number of switches before the value they hold.
// The handler is connected after them, so it hears the user's presses and not this setup.
void TMainForm::BuildPositionDips()
{
    const DipSwitchLayout &layout = PositionDipsLayout;
    auto *dips = new TDipSwitch(this->*layout.panel);
    this->*layout.member = dips;
    dips->setObjectName(layout.name);
    dips->setGeometry(layout.bounds);
    dips->setOrientation(layout.orientation);
    dips->setNumSwitches(layout.numSwitches);
    dips->setBinaryValueStr(layout.binaryValueStr);
    dips->setValue(layout.value);
    connect(dips, &TDipSwitch::mouseDown, this, layout.mouseDown);
}

// Captions and items go in through the constructor, in the order of ModeNames(), so an index from
// the group stands for the mode at that place in the list.
void TMainForm::BuildModeRadios()
{
    const RadioGroupLayout &layout = ModeRadiosLayout;
    auto *group = new RadioGroup(layout.caption, layout.items, this->*layout.panel);
    this->*layout.member = group;
    group->setObjectName(layout.name);
    group->setGeometry(layout.bounds);
    connect(group, &RadioGroup::indexChanged, this, layout.click);
}

// Nothing is selected here; the change handlers are connected after the items are set, so filling
// a list does not run them.
void TMainForm::BuildChoiceLists()
{
    for (const ChoiceListLayout &layout : ChoiceListsLayout) {
        auto *list = new ChoiceList(this->*layout.panel);
        this->*layout.member = list;
        list->setObjectName(layout.name);
        list->setGeometry(layout.bounds);
        list->setItemHeight(layout.itemHeight);
        list->setItems(layout.items);
        connect(list, &ChoiceList::changed, this, layout.change);
    }
}

// References between laid-out objects are made once all of them exist.
void TMainForm::LinkHighlights()
{
    // LoadHighlight0 and LoadHighlight1 are both given LoadPanel, so the two circles share one set
    // of controls and one state.
    for (const HighlightLayout &layout : HighlightsLayout)
        (this->*layout.member)->setRadioPanel(this->*layout.radioPanel);
    // Chosen by name, because the position circle is not the first in the table: ModeHighlight is
    // created before it.
    BoardImage1->setFirst(PositionHighlight);
}

void TMainForm::BuildMenu()
{
    // Lives to the end of the method, so the phase it stands for covers the whole building of the
    // menus. Keep it named, as an unnamed object would end at once.
    const StartupPhase phase("menus");
    // The main window makes its menu bar on the first call and owns it.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(u"MainMenu1"_s);
    // Menus keep the desktop's own menu font, not the layout font of the client area.
    MainMenu1->setFont(QApplication::font(MainMenu1));
    for (const MenuLayout &menuLayout : MainMenu1Layout) {
        QMenu *menu = MainMenu1->addMenu(menuLayout.caption);
        this->*menuLayout.menu = menu;
        for (const MenuItemLayout &itemLayout : menuLayout.items) {
            // Tested before the missing action, since a submenu row has no action either and would
            // otherwise turn into a separator.
            if (itemLayout.submenu) {
                QMenu *submenu = menu->addMenu(itemLayout.caption);
                this->*itemLayout.submenu = submenu;
                // The signal comes before the submenu is drawn, which gives OpenRecent1Popup the
                // time to list the files that exist now.
                connect(submenu, &QMenu::aboutToShow, this, itemLayout.command);
                continue;
            }
            if (!itemLayout.item) {
                menu->addSeparator();
                continue;
            }
            QAction *item = menu->addAction(itemLayout.caption);
            this->*itemLayout.item = item;
            item->setShortcut(itemLayout.shortcut);
            // The signal carries a checked flag, which Qt drops because the commands take no
            // argument.
            connect(item, &QAction::triggered, this, itemLayout.command);
        }
    }
    // Handed over after the loop, when the menus are complete; the board image was built long
    // before.
    BoardImage1->setMenu(MainMenu1);
}

void TMainForm::BuildSetupSupporter()
{
    // Owned by the window through its parent, so it is deleted with it.
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(u"SetSup"_s);
    // These are plain fields copied one by one. A new entry in the layout has no effect until it
    // gets a line here.
    SetSup->CompanyName = SetSupLayout.companyName;
    SetSup->CardNameA = SetSupLayout.cardNameA;
    SetSup->CardNameB = SetSupLayout.cardNameB;
    SetSup->UseCardNameB = SetSupLayout.useCardNameB;
    SetSup->CallHow = SetSupLayout.callHow;
    SetSup->MultiPort = SetSupLayout.multiPort;
    SetSup->Channels = SetSupLayout.channels;
    SetSup->ChangeButtons = SetSupLayout.changeButtons;
    SetSup->bSeries = SetSupLayout.series;
}
