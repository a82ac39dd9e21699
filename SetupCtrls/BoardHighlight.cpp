#include "BoardHighlight.h"

#include "BoardImage.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "RingBlend.h"
#include "StartupPhase.h"
#include "WindowGeometry.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

struct TypeLook
{
    QRgb ringColor;
    float restStrength;
    float brightStrength;
    float litStrength;
};

// Blue for information, yellow for settings, red for calibration.
constexpr TypeLook TypeLooks[] = {
    /* htOptions     */ {qRgb(0, 0, 255), 0.25f, 1.0f, 0.5f},
    /* htSettings    */ {qRgb(255, 255, 0), 0.5f, 1.0f, 0.75f},
    /* htCalibration */ {qRgb(255, 0, 0), 0.5f, 1.0f, 0.75f},
};

constexpr QSize NoPanelPopupSize(194, 141);
constexpr QSize PopupMinimumSize(194, 122);
constexpr int NoPanelMemoHeight = 58;
constexpr int NoPanelGapBelowBoard = 38;
constexpr int MemoButtonsAndStatusHeight = 51;

// Highlights act together only with highlights: an exact class.
TBoardHighlight *asHighlight(QObject *object)
{
    return object->metaObject() == &TBoardHighlight::staticMetaObject ? static_cast<TBoardHighlight *>(object)
                                                                      : nullptr;
}

using namespace Qt::StringLiterals;

// A highlight is a button to assistive technology that expands into its popup.
class THighlightAccessible : public QAccessibleWidget
{
public:
    explicit THighlightAccessible(TBoardHighlight *highlight)
        : QAccessibleWidget(highlight, QAccessible::Button)
    {
    }

    TBoardHighlight *highlight() const { return static_cast<TBoardHighlight *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = highlight()->popupOpen();
        return state;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (highlight()->isEnabled())
            highlight()->Press();
    }
};

QAccessibleInterface *highlightAccessible(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && className == QLatin1String(TBoardHighlight::staticMetaObject.className()))
        return new THighlightAccessible(static_cast<TBoardHighlight *>(object));
    return nullptr;
}

} // namespace

TBoardHighlight::TBoardHighlight(QWidget *owner)
    : QWidget(owner)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(highlightAccessible), true);
    Q_UNUSED(accessibleInstalled);
    resize(65, 65);
    setMouseTracking(true); // moves are reported with no button held too
    setHighlightType(htSettings);
}

QString TBoardHighlight::KindText(THighlightType type)
{
    switch (type) {
    case htOptions:
        return u"information"_s;
    case htCalibration:
        return u"calibration"_s;
    case htSettings:
        break;
    }
    return u"setting"_s;
}

void TBoardHighlight::DescribeState()
{
    setAccessibleDescription(KindText(FHighlightType) + (FPopupOpen ? u", popup open"_s : u", popup closed"_s));
}

void TBoardHighlight::SetPopupOpen(bool open)
{
    if (FPopupOpen == open)
        return;
    FPopupOpen = open;
    DescribeState();
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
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
        for (TBoardHighlight *member : members)
            member->SetPopupOpen(open);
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
    const TypeLook &look = TypeLooks[type];
    FRingColor = look.ringColor;
    FRestStrength = look.restStrength;
    FBrightStrength = look.brightStrength;
    FLitStrength = look.litStrength;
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

QString TBoardHighlight::MakeCaptionText(const QString &title)
{
    return QString(title).remove(QLatin1Char('&'));
}

void TBoardHighlight::setRadioPanel(TRadioPanel *panel)
{
    if (FRadioPanel == panel)
        return;
    if (panel && parentWidget()) {
        for (QObject *child : parentWidget()->children()) {
            const TBoardHighlight *other = asHighlight(child);
            if (other && other != this && other->FRadioPanel == panel && !SameGroup(*other))
                return;
        }
    }
    FRadioPanel = panel;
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
        if (TBoardHighlight *member = asHighlight(child); member && SameGroup(*member))
            members << member;
    return members;
}

const QImage &TBoardHighlight::currentLook() const
{
    if (FPopupActive && FLit)
        return FBrightBitmap;
    if (FPopupActive || FLit)
        return FLitBitmap;
    return FRestBitmap;
}

void TBoardHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = paintTargetRatio(painter);
    // The looks are prepared with no painter open on the highlight.
    painter.end();
    if (!FFirstPaintDone) {
        FirstPaint();
        FFirstPaintDone = true;
    }
    if (FLooksRatio != ratio)
        PrepareBitmaps(ratio);
    painter.begin(this);
    painter.drawImage(0, 0, currentLook());
}

void TBoardHighlight::FirstPaint()
{
    const TBoardImage *board = boardImage();
    FMenu = board ? board->menu() : nullptr;
    BuildMenu();
}

// At a device pixel ratio above 1 the ring is blended into the picture at the device's
// resolution: the ellipse spans the device pixels.
void TBoardHighlight::PrepareBitmaps(qreal ratio)
{
    const StartupPhase phase("highlight looks");
    FLooksRatio = ratio;
    const QImage underneath = SurfaceUnderneath(ratio);
    const int xMax = underneath.width() - 1, yMax = underneath.height() - 1;
    BlendRings(underneath, xMax, yMax, FRingColor,
               {{&FRestBitmap, FRestStrength, false}, {&FBrightBitmap, FBrightStrength, true},
                {&FLitBitmap, FLitStrength, false}});
}

// What the parent painted under the highlight, and any highlight before it in the parent's
// order that overlaps it.
QImage TBoardHighlight::SurfaceUnderneath(qreal ratio) const
{
    const QSize deviceSize = ratio == 1.0 ? size() : (QSizeF(size()) * ratio).toSize();
    QWidget *parent = parentWidget();
    if (!parent) {
        QImage blank(deviceSize, QImage::Format_RGB32);
        blank.setDevicePixelRatio(ratio);
        blank.fill(palette().color(QPalette::Button));
        return blank;
    }
    QImage image;
    if (const TBoardImage *board = boardImage()) {
        image = board->PaintedArea(geometry(), ratio);
    } else {
        image = QImage(deviceSize, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(parent->palette().color(QPalette::Window));
        parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    QPainter painter(&image);
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        const TBoardHighlight *earlier = asHighlight(child);
        if (earlier && earlier->isVisible() && earlier->geometry().intersects(geometry()))
            painter.drawImage(earlier->pos() - pos(), earlier->currentLook());
    }
    return image;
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
    FLit = true;
    update();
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
    FPopup = BuildPopup();
    WindowGeometry::bringToFront(*FPopup);
    if (FRadioPanel)
        FRadioPanel->setFocus();
    else
        FPopup->DoneButton->setFocus();
}

TPopupForm *TBoardHighlight::BuildPopup()
{
    auto *popup = new TPopupForm(this);
    FPinned = false;
    int memoHeight = NoPanelMemoHeight;
    QPoint panelPlace;
    if (FRadioPanel) {
        memoHeight = FRadioPanel->memoHeight();
        popup->OnActivate = FRadioPanel->OnActivate;
        popup->OnDeactivate = FRadioPanel->OnDeactivate;
        panelPlace = FRadioPanel->pos();
        popup->resize(FRadioPanel->width(), FRadioPanel->height() + memoHeight + MemoButtonsAndStatusHeight);
        popup->adoptPanel(FRadioPanel);
    } else {
        WindowGeometry::of(*popup).setOuterSize(NoPanelPopupSize);
    }
    popup->setWindowTitle(FCaptionText);
    WindowGeometry &geometry = WindowGeometry::of(*popup);
    geometry.setOuterSizeAtLeast(PopupMinimumSize);
    geometry.keepFirstSizeAsMinimum();
    popup->setTag(FHighlightType);
    FPopup = popup;
    PlacePopup(panelPlace);
    popup->buildControls(memoHeight);
    if (FRadioPanel) {
        popup->StatusMemo->setPlainText(FRadioPanel->lines().join(QLatin1Char('\n')));
        FRadioPanel->setStatusMemo(popup->StatusMemo);
    }
    popup->installEventFilter(this);
    return popup;
}

// With a panel, the popup stands where the panel was laid out on the main window, moved as
// far as the board image has moved since it was laid out; without one, under the board image.
// Either way it is kept on the screen.
void TBoardHighlight::PlacePopup(QPoint panelPlace)
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    QPoint offset;
    if (const TBoardImage *board = boardImage())
        offset = QPoint(board->designLeft(), board->designTop()) - panelPlace;
    if (!FRadioPanel)
        offset = QPoint(0, -(parent->height() + NoPanelGapBelowBoard));
    FPopup->placeAt(parent->pos() - offset);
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
