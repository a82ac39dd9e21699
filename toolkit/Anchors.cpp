#include "Anchors.h"

#include "WindowGeometry.h"

#include <QResizeEvent>
#include <QWidget>

namespace {

// One coordinate axis of anchoredGeometry: the start and length of the control for a parent
// length that changed by delta.
void anchorAxis(int &start, int &length, bool nearAnchored, bool farAnchored, int delta)
{
    if (nearAnchored && farAnchored)
        length += delta;
    else if (farAnchored)
        start += delta;
    else if (!nearAnchored)
        start += delta / 2;
}

} // namespace

// Watches the parent of one control and moves or stretches the control as its anchors say.
// The distances are those of the control's place when it was last placed by anyone else, so
// that rounding never drifts over many resizes.
class AnchorKeeper : public QObject
{
    Q_OBJECT
public:
    AnchorKeeper(QWidget *control, Anchors anchors)
        : QObject(control)
        , FControl(control)
        , FAnchors(anchors)
    {
        watch(control->parentWidget());
        control->installEventFilter(this);
    }

    Anchors anchors() const { return FAnchors; }
    void setAnchors(Anchors anchors)
    {
        FAnchors = anchors;
        FApplied = QRect();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FControl && event->type() == QEvent::ParentChange)
            watch(FControl->parentWidget());
        else if (watched == FParent && event->type() == QEvent::Resize)
            parentResized(static_cast<QResizeEvent *>(event)->size());
        return false;
    }

private:
    void watch(QWidget *parent)
    {
        if (FParent)
            FParent->removeEventFilter(this);
        FParent = parent;
        if (FParent)
            FParent->installEventFilter(this);
        // A window that holds the sizes asked for until it is on the screen is laid out for the
        // size it is to have.
        FParentSize = FParent ? WindowGeometry::clientSizeOf(*FParent) : QSize();
        FApplied = QRect();
    }

    // The parent's size is followed here rather than taken from the event: a window resized
    // while hidden reports only its final size when it is shown.
    void parentResized(QSize newSize)
    {
        if (newSize == FParentSize)
            return;
        if (FControl->geometry() != FApplied) {
            FPlaced = FControl->geometry();
            FPlacedParentSize = FParentSize;
        }
        FParentSize = newSize;
        FApplied = anchoredGeometry(FPlaced, FAnchors, FPlacedParentSize, newSize);
        FControl->setGeometry(FApplied);
    }

    QWidget *FControl;
    QWidget *FParent = nullptr;
    Anchors FAnchors;
    QSize FParentSize;
    QRect FPlaced;
    QSize FPlacedParentSize;
    QRect FApplied; // where this keeper put the control last; anywhere else means placed anew
};

namespace {

AnchorKeeper *keeperOf(const QWidget *control)
{
    return control->findChild<AnchorKeeper *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

QRect anchoredGeometry(const QRect &geometry, Anchors anchors, QSize oldParent, QSize newParent)
{
    int left = geometry.left(), width = geometry.width();
    int top = geometry.top(), height = geometry.height();
    anchorAxis(left, width, anchors & Anchor::Left, anchors & Anchor::Right,
               newParent.width() - oldParent.width());
    anchorAxis(top, height, anchors & Anchor::Top, anchors & Anchor::Bottom,
               newParent.height() - oldParent.height());
    return {left, top, width, height};
}

void setAnchors(QWidget *control, Anchors anchors)
{
    if (AnchorKeeper *keeper = keeperOf(control))
        keeper->setAnchors(anchors);
    else
        new AnchorKeeper(control, anchors);
}

Anchors anchorsOf(const QWidget *control)
{
    const AnchorKeeper *keeper = keeperOf(control);
    return keeper ? keeper->anchors() : DefaultAnchors;
}

#include "Anchors.moc"
