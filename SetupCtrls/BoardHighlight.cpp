// A highlight's pointer states and its group: lighting up, opening, holding and closing the
// group's popup. The looks are in HighlightLooks.cpp, the menus in HighlightMenus.cpp and what
// assistive technology is told in HighlightAccessible.cpp.
#include "BoardHighlight.h"

#include "BoardImage.h"
#include "HighlightAccessible.h"
#include "HighlightNames.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "WindowGeometry.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>

TBoardHighlight::TBoardHighlight(QWidget *owner)
    : QWidget(owner)
{
    THighlightAccessible::installFactory();
    resize(65, 65);
    setMouseTracking(true); // moves are reported with no button held too
    setHighlightType(htSettings);
}

// The popup's showing and hiding, watched by the highlight that built it, tell the whole group.
bool TBoardHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FPopup && !event->spontaneous()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool open = event->type() == QEvent::Show;
        QList<TBoardHighlight *> members = Group();
        if (!members.contains(this))
            members << this;
        for (TBoardHighlight *member : members) {
            member->SetPopupOpen(open);
            // A group is lit while its popup shows, however it came to show: a pin shows it too.
            if (open)
                member->Light();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBoardHighlight::Press()
{
    MouseEnter(0);
    Click();
    MouseLeave(0);
}

void TBoardHighlight::setHighlightType(THighlightType type)
{
    if (FHighlightType == type)
        return;
    FHighlightType = type;
    // Blended again in the type's colour and strengths, over the picture kept from the first
    // paint, as the other looks are.
    ForgetLooks();
    DescribeState();
    update();
}

void TBoardHighlight::setTitle(const QString &title)
{
    if (FTitle == title)
        return;
    FTitle = title;
    FCaptionText = MakeCaptionText(title);
    FNameText = MakeNameText(title);
    setAccessibleName(FCaptionText);
}

void TBoardHighlight::setRadioPanel(TRadioPanel *panel)
{
    if (FRadioPanel == panel)
        return;
    if (panel && parentWidget()) {
        for (QObject *child : parentWidget()->children()) {
            const TBoardHighlight *other = AsHighlight(child);
            if (other && other != this && other->FRadioPanel == panel && !SameGroup(*other))
                return;
        }
    }
    FRadioPanel = panel;
}

// Highlights act together only with highlights: an exact class.
TBoardHighlight *TBoardHighlight::AsHighlight(QObject *object)
{
    return object->metaObject() == &staticMetaObject ? static_cast<TBoardHighlight *>(object) : nullptr;
}

// Highlights act together only on a board image: an exact class.
TBoardImage *TBoardHighlight::boardImage() const
{
    QWidget *parent = parentWidget();
    return parent && parent->metaObject() == &TBoardImage::staticMetaObject ? static_cast<TBoardImage *>(parent)
                                                                            : nullptr;
}

bool TBoardHighlight::SameGroup(const TBoardHighlight &other) const
{
    return other.FTitle == FTitle && other.FHighlightType == FHighlightType;
}

QList<TBoardHighlight *> TBoardHighlight::Group() const
{
    QList<TBoardHighlight *> members;
    const TBoardImage *board = boardImage();
    if (!board)
        return members;
    const QObjectList children = board->children(); // the walk goes over the children as they are now
    for (QObject *child : children)
        if (TBoardHighlight *member = AsHighlight(child); member && SameGroup(*member))
            members << member;
    return members;
}

void TBoardHighlight::enterEvent(QEnterEvent *)
{
    MouseEnter(0);
}

void TBoardHighlight::leaveEvent(QEvent *)
{
    MouseLeave(0);
}

void TBoardHighlight::mousePressEvent(QMouseEvent *event)
{
    FPressed = event->button() == Qt::LeftButton;
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TBoardHighlight::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click)
        Click();
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TBoardHighlight::MouseEnter(int forwarded)
{
    if (FLit)
        return;
    Light();
    if (FCreatePopup)
        ShowPopup();
    if (forwarded == 1)
        return;
    for (TBoardHighlight *member : Group())
        member->MouseEnter(1);
}

void TBoardHighlight::MouseLeave(int forwarded)
{
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        if (FPopup->frameGeometry().contains(QCursor::pos())) {
            FPopup->setCloseOnLeave(true);
            PinGroup();
        } else {
            FPopup->close();
        }
    }
    if (forwarded == 1)
        return;
    for (TBoardHighlight *member : Group())
        member->MouseLeave(1);
}

void TBoardHighlight::Click()
{
    emit clicked();
    // The popup may have closed (Escape, Done) while the pointer stayed on the highlight, which
    // then gets no new enter: the click opens it again, so that it is held shown, never checked
    // while closed.
    if (!FLit)
        MouseEnter(0);
    PinGroup();
}

void TBoardHighlight::PinGroup()
{
    if (FPopup) {
        FPinned = true;
        SetMenuCheck(true);
    }
    for (TBoardHighlight *member : Group())
        member->PinPopup();
}

void TBoardHighlight::PinPopup()
{
    if (!FPopup)
        return;
    FPinned = true;
    SetMenuCheck(true);
    WindowGeometry::bringToFront(*FPopup);
}

void TBoardHighlight::ShowPopup()
{
    if (FPopup) {
        if (!FPopup->isVisible())
            FPinned = false;
        WindowGeometry::bringToFront(*FPopup);
        return;
    }
    // A group's popup is built once, by the member that first needs it; the others find it.
    for (const QWidget *form : QApplication::topLevelWidgets())
        if (form->windowTitle() == FCaptionText && form->property("Tag").toInt() == FHighlightType)
            return;
    FPinned = false;
    FPopup = new TPopupForm(this, FRadioPanel, FCaptionText);
    FPopup->installEventFilter(this);
    WindowGeometry::bringToFront(*FPopup);
    if (FRadioPanel)
        FRadioPanel->setFocus();
    else
        FPopup->DoneButton->setFocus();
}

void TBoardHighlight::SetPopupActive(bool value, bool propagate)
{
    FPopupActive = value;
    raise();
    update();
    if (!propagate || !boardImage())
        return;
    for (TBoardHighlight *member : Group())
        if (member != this)
            member->SetPopupActive(value, false);
}

void TBoardHighlight::PopupClose()
{
    SetMenuCheck(false);
    if (FPopup)
        FPopup->setCloseOnLeave(false);
    ClearLit();
    for (TBoardHighlight *member : Group())
        member->ClearLit();
}

void TBoardHighlight::Light()
{
    FLit = true;
    update();
}

void TBoardHighlight::ClearLit()
{
    FLit = false;
    update();
}

void TBoardHighlight::DoneClick()
{
    if (FPopup)
        FPopup->close();
}
