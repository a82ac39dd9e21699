/*
 * Chooses between frame size and plain size by the parent's role; a child without a parent gives
 * the invalid QSize of -1 by -1.
 */
#include "ParentGeometry.h"

#include <QMainWindow>

QSize parentOuterSize(const QWidget &child)
{
    const QWidget *parent = child.parentWidget();
    if (!parent)
        return {};
    const auto *mainWindow = qobject_cast<const QMainWindow *>(parent->window());
    if (mainWindow && mainWindow->centralWidget() == parent)
        return mainWindow->frameGeometry().size();
    return parent->isWindow() ? parent->frameGeometry().size() : parent->size();
}
