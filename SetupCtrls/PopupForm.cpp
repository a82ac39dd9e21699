#include "PopupForm.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "RadioPanel.h"
#include "WindowGeometry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {
constexpr int StatusHeight = 19;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int Margin = 6;
constexpr QSize NoPanelPopupSize(194, 141);
constexpr QSize PopupMinimumSize(194, 122);
constexpr int NoPanelMemoHeight = 58;
constexpr int NoPanelGapBelowBoard = 38;
constexpr int MemoButtonsAndStatusHeight = 51;
} // namespace

TPopupForm::TPopupForm(TBoardHighlight *highlight, TRadioPanel *panel, const QString &caption)
    : QWidget(highlight, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint)
    , FHighlight(highlight)
    , FPanel(panel)
    , FMemoHeight(panel ? panel->memoHeight() : NoPanelMemoHeight)
{
    setObjectName(u"PopupForm"_s);
    setFont(highlight->font());
    // Assistive technology names the window by its caption.
    connect(this, &QWidget::windowTitleChanged, this, &QWidget::setAccessibleName);
    connect(&WindowGeometry::of(*this), &WindowGeometry::pointerLeftFrame, this, [this] {
        if (FCloseOnLeave)
            close();
    });
    // The panel's layout place is read before the panel moves in.
    const std::optional<QPoint> place = laidOutPlace();
    if (FPanel) {
        OnActivate = FPanel->OnActivate;
        OnDeactivate = FPanel->OnDeactivate;
    }
    sizeClientArea();
    takePanel();
    setWindowTitle(caption);
    WindowGeometry &geometry = WindowGeometry::of(*this);
    geometry.setOuterSizeAtLeast(PopupMinimumSize);
    geometry.keepFirstSizeAsMinimum();
    setTag(highlight->highlightType());
    if (place)
        placeAt(*place);
    buildControls();
    if (FPanel) {
        StatusMemo->setPlainText(FPanel->lines().join(QLatin1Char('\n')));
        FPanel->setStatusMemo(StatusMemo);
    }
}

int TPopupForm::tag() const
{
    return property("Tag").toInt();
}

void TPopupForm::setTag(int tag)
{
    setProperty("Tag", tag);
}

void TPopupForm::setCloseOnLeave(bool value)
{
    FCloseOnLeave = value;
    // The pointer may have come in over the title bar, where the window hears nothing of it.
    if (value)
        WindowGeometry::of(*this).followPointerOnFrame();
}

// A panel leaves room under it for the memo, the buttons and the status bar; without one the
// window has a size of its own.
void TPopupForm::sizeClientArea()
{
    WindowGeometry &geometry = WindowGeometry::of(*this);
    if (FPanel)
        geometry.setClientSize({FPanel->width(), FPanel->height() + FMemoHeight + MemoButtonsAndStatusHeight});
    else
        geometry.setOuterSize(NoPanelPopupSize);
}

// The panel stands at the top-left corner, shown, anchored as it asks.
void TPopupForm::takePanel()
{
    if (!FPanel)
        return;
    FPanel->setParent(this);
    FPanel->move(0, 0);
    FPanel->show();
    setAnchors(FPanel, FPanel->finalAnchors());
    FPanel->setInPopup(true);
}

// With a panel, the popup stands where the panel was laid out on the main window, moved as far
// as the board image has moved since it was laid out; without one, under the board image. A
// highlight on no parent leaves the popup where the window manager puts it.
std::optional<QPoint> TPopupForm::laidOutPlace() const
{
    const QWidget *parent = FHighlight->parentWidget();
    if (!parent)
        return std::nullopt;
    if (!FPanel)
        return parent->pos() + QPoint(0, parent->height() + NoPanelGapBelowBoard);
    QPoint offset;
    if (const TBoardImage *board = FHighlight->boardImage())
        offset = QPoint(board->designLeft(), board->designTop()) - FPanel->pos();
    return parent->pos() - offset;
}

QPushButton *TPopupForm::addButton(const QString &name, const QString &text, Anchors anchors,
                                   void (TBoardHighlight::*command)())
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    setAnchors(button, anchors);
    connect(button, &QPushButton::clicked, FHighlight, command);
    return button;
}

// The status bar, the buttons and the memo under the panel, laid out for the client area as it
// is now and again once the window's frame is known.
void TPopupForm::buildControls()
{
    PopupStatus = new QStatusBar(this);
    PopupStatus->setObjectName(u"PopupStatus"_s);
    setAnchors(PopupStatus, Anchors(Anchor::Left) | Anchor::Right | Anchor::Bottom);
    PreviousButton = addButton(u"PreviousButton"_s, u"Previous"_s, Anchors(Anchor::Left) | Anchor::Bottom,
                               &TBoardHighlight::PreviousClick);
    // Anchored to the bottom only: it stays in the middle when the popup widens.
    NextButton = addButton(u"NextButton"_s, u"Next"_s, Anchor::Bottom, &TBoardHighlight::NextClick);
    DoneButton = addButton(u"DoneButton"_s, u"Done"_s, Anchors(Anchor::Right) | Anchor::Bottom,
                           &TBoardHighlight::DoneClick);
    StatusMemo = new QPlainTextEdit(this);
    StatusMemo->setObjectName(u"StatusMemo"_s);
    StatusMemo->setReadOnly(true);
    StatusMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAnchors(StatusMemo, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom);
    layOutControls();
    connect(&WindowGeometry::of(*this), &WindowGeometry::frameApplied, this, &TPopupForm::layOutControls);

    if (FPanel)
        setTabOrder(FPanel, PreviousButton);
    setTabOrder(PreviousButton, NextButton);
    setTabOrder(NextButton, DoneButton);
    setTabOrder(DoneButton, StatusMemo);
}

void TPopupForm::layOutControls()
{
    const int clientWidth = width(), clientHeight = height();
    const int buttonTop = clientHeight - 44;
    PopupStatus->setGeometry(0, clientHeight - StatusHeight, clientWidth, StatusHeight);
    PreviousButton->setGeometry(Margin, buttonTop, ButtonWidth, ButtonHeight);
    NextButton->setGeometry((clientWidth - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight);
    DoneButton->setGeometry(clientWidth - ButtonWidth - Margin, buttonTop, ButtonWidth, ButtonHeight);
    StatusMemo->setGeometry(Margin, buttonTop - Margin - FMemoHeight, clientWidth - 2 * Margin, FMemoHeight);
}

// The window's frame goes to the laid-out place, moved back onto the primary screen where it
// would stick out.
void TPopupForm::placeAt(QPoint laidOut)
{
    WindowGeometry::of(*this).placeBy([laidOut](QSize outerSize) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return laidOut;
        const QSize screenSize = screen->geometry().size();
        const QRect outer(laidOut, outerSize);
        QPoint place = laidOut;
        if (place.x() < 0)
            place.setX(0);
        else if (outer.right() + 1 > screenSize.width())
            place.setX(screenSize.width() - outer.width());
        if (place.y() < 0)
            place.setY(0);
        else if (outer.bottom() + 1 > screenSize.height())
            place.setY(screenSize.height() - outer.height());
        return place;
    });
}

bool TPopupForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ActivationChanged(true);
    else if (event->type() == QEvent::WindowDeactivate)
        ActivationChanged(false);
    return QWidget::event(event);
}

void TPopupForm::ActivationChanged(bool active)
{
    FHighlight->SetPopupActive(active, true);
    if (const auto &handler = active ? OnActivate : OnDeactivate)
        handler(this);
}

void TPopupForm::closeEvent(QCloseEvent *event)
{
    FHighlight->PopupClose();
    event->accept(); // hides the popup; it lives on for the next showing
}

// The pointer left the popup or one of its controls: a popup held open only while the pointer
// is in it closes once the pointer is outside its frame, at once or when it leaves the frame or
// title bar it went onto.
void TPopupForm::leaveEvent(QEvent *)
{
    if (FCloseOnLeave)
        WindowGeometry::of(*this).followPointerOnFrame();
}

void TPopupForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        FHighlight->DoneClick();
    else
        QWidget::keyPressEvent(event);
}
