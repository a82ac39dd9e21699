/*
 * Measures the direct children that are not hidden, shifts them to the origin and then sizes the
 * window's client area to match.
 */
#include "AutoFit.h"

#include "WindowGeometry.h"

#include <QWidget>

void fitClientToChildren(QWidget *window)
{
    QRect bounds;
    const QList<QWidget *> children = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children)
        if (!child->isHidden() && !child->isWindow())
            bounds |= child->geometry();
    if (bounds.isNull())
        return;
    // Children at (10, 20) and (50, 60) move to (0, 0) and (40, 40).
    for (QWidget *child : children)
        if (!child->isHidden() && !child->isWindow())
            child->move(child->pos() - bounds.topLeft());
    WindowGeometry::of(*window).setClientSize(bounds.size());
}
