/*
 * Gives a window its name, caption and stay-on-top flag, and makes bold fonts.
 */
#include "SupportWindow.h"

#include <QWidget>

void initSupportWindow(QWidget &window, const QString &name, const QString &caption)
{
    // Connected before the caption is set, so that this first title also becomes the accessible
    // name.
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, &QWidget::setAccessibleName);
    window.setObjectName(name);
    window.setWindowTitle(caption);
    // Changing window flags hides a visible window, so call this before showing it.
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
}

QFont boldFont(const QString &family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    font.setBold(true);
    return font;
}
