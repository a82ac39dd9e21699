#include "PopupForm.h"

#include "BoardHighlight.h"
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
} // namespace

TPopupForm::TPopupForm(TBoardHighlight *highlight)
    : QWidget(highlight, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint)
    , FHighlight(highlight)
{
    setObjectName(u"PopupForm"_s);
    setFont(highlight->font());
    // Assistive technology names the window by its caption.
    connect(this, &QWidget::windowTitleChanged, this, &QWidget::setAccessibleName);
    connect(&WindowGeometry::of(*this), &WindowGeometry::pointerLeftFrame, this, [this] {
        if (FCloseOnLeave)
            close();
    });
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

void TPopupForm::adoptPanel(TRadioPanel *panel)
{
    FPanel = panel;
    panel->setParent(this);
    panel->move(0, 0);
    panel->show();
    setAnchors(panel, panel->finalAnchors());
    panel->setInPopup(true);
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

void TPopupForm::buildControls(int memoHeight)
{
    FMemoHeight = memoHeight;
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
