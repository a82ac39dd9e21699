#include "PopupForm.h"

#include "BoardHighlight.h"
#include "ParentGeometry.h"
#include "RadioPanel.h"

#include <QCloseEvent>
#include <QCursor>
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
}

int TPopupForm::tag() const
{
    return property("Tag").toInt();
}

void TPopupForm::setTag(int tag)
{
    setProperty("Tag", tag);
}

QSize TPopupForm::frameExtra() const
{
    return ::outerSize(*this) - size();
}

QSize TPopupForm::outerSize() const
{
    return ::outerSize(*this);
}

void TPopupForm::setOuterSize(QSize size)
{
    FOuterSize = size;
    resize(size - frameExtra());
}

void TPopupForm::setOuterMinimumSize(QSize size)
{
    FOuterMinimum = size;
    setMinimumSize(size - frameExtra());
}

// Window managers tell the size of a window's frame only once it is on the screen: then the
// sizes and the place that count the frame are made right.
void TPopupForm::moveEvent(QMoveEvent *)
{
    const QSize extra = frameExtra();
    if (extra == FFrameExtra)
        return;
    FFrameExtra = extra;
    if (FOuterSize.isValid())
        resize(FOuterSize - extra);
    FOuterSize = QSize();
    if (FOuterMinimum.isValid())
        setMinimumSize(FOuterMinimum - extra);
    keepOnScreen();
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

QPushButton *TPopupForm::addButton(const QString &name, const QString &text, QRect geometry, Anchors anchors,
                                   void (TBoardHighlight::*command)())
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    setAnchors(button, anchors);
    connect(button, &QPushButton::clicked, FHighlight, command);
    return button;
}

void TPopupForm::buildControls(int memoHeight)
{
    const int clientWidth = width(), clientHeight = height();
    PopupStatus = new QStatusBar(this);
    PopupStatus->setObjectName(u"PopupStatus"_s);
    PopupStatus->setGeometry(0, clientHeight - StatusHeight, clientWidth, StatusHeight);
    setAnchors(PopupStatus, Anchors(Anchor::Left) | Anchor::Right | Anchor::Bottom);

    const int buttonTop = clientHeight - 44;
    PreviousButton = addButton(u"PreviousButton"_s, u"Previous"_s, {Margin, buttonTop, ButtonWidth, ButtonHeight},
                               Anchors(Anchor::Left) | Anchor::Bottom, &TBoardHighlight::PreviousClick);
    // Anchored to the bottom only: it stays in the middle when the popup widens.
    NextButton = addButton(u"NextButton"_s, u"Next"_s, {(clientWidth - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight},
                           Anchor::Bottom, &TBoardHighlight::NextClick);
    DoneButton = addButton(u"DoneButton"_s, u"Done"_s,
                           {clientWidth - ButtonWidth - Margin, buttonTop, ButtonWidth, ButtonHeight},
                           Anchors(Anchor::Right) | Anchor::Bottom, &TBoardHighlight::DoneClick);

    StatusMemo = new QPlainTextEdit(this);
    StatusMemo->setObjectName(u"StatusMemo"_s);
    StatusMemo->setReadOnly(true);
    StatusMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StatusMemo->setGeometry(Margin, buttonTop - Margin - memoHeight, clientWidth - 2 * Margin, memoHeight);
    setAnchors(StatusMemo, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom);

    if (FPanel)
        setTabOrder(FPanel, PreviousButton);
    setTabOrder(PreviousButton, NextButton);
    setTabOrder(NextButton, DoneButton);
    setTabOrder(DoneButton, StatusMemo);
}

void TPopupForm::keepOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize screenSize = screen->geometry().size();
    const QRect outer(pos(), outerSize());
    QPoint place = outer.topLeft();
    if (place.x() < 0)
        place.setX(0);
    else if (outer.right() + 1 > screenSize.width())
        place.setX(screenSize.width() - outer.width());
    if (place.y() < 0)
        place.setY(0);
    else if (outer.bottom() + 1 > screenSize.height())
        place.setY(screenSize.height() - outer.height());
    move(place);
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
// is in it closes once the pointer is outside its frame.
void TPopupForm::leaveEvent(QEvent *)
{
    if (FCloseOnLeave && !frameGeometry().contains(QCursor::pos()))
        close();
}

void TPopupForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        FHighlight->DoneClick();
    else
        QWidget::keyPressEvent(event);
}
