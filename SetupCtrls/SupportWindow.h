#pragma once
// What the setup supporter's windows share: a name, a caption that also names the window to
// assistive technology, a place above the other windows, and bold texts.

#include <QFont>
#include <QString>

class QWidget;

void initSupportWindow(QWidget &window, const QString &name, const QString &caption);
QFont boldFont(const QString &family, int points);
