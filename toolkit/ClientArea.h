#pragma once

class QWidget;

// Where a window's laid-out controls live: a main window's central widget, or the window itself
// when it is no main window or has none.
QWidget *clientAreaOf(QWidget &form);
const QWidget *clientAreaOf(const QWidget &form);
