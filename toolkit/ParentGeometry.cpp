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

QSize outerSize(const QWidget &window)
{
    // Before the window exists Qt reports a frame of -1.
    if (!window.testAttribute(Qt::WA_WState_Created))
        return window.size();
    return window.frameGeometry().size();
}
