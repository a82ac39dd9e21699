/*
 * Finds the widget that holds a form's controls through one read-only lookup, which the const
 * overload reaches by a cast.
 */
#include "ClientArea.h"

#include <QMainWindow>

QWidget *clientAreaOf(QWidget &form)
{
    const auto *mainWindow = qobject_cast<const QMainWindow *>(&form);
    return mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : &form;
}

const QWidget *clientAreaOf(const QWidget &form)
{
    return clientAreaOf(const_cast<QWidget &>(form));
}
