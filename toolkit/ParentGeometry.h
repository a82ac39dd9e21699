#pragma once

#include <QSize>

class QWidget;

// The outer size of the window or panel that a child is laid out in. A child of a main
// window's central widget is laid out in the main window, whose outer size includes its
// frame, caption and menu bar; a child of a top-level window likewise; a child of an ordinary
// panel sees the panel's size.
QSize parentOuterSize(const QWidget &child);
