#include "template.h"

#include "BoardImage.h"
#include "BoardPhotograph.h"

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
