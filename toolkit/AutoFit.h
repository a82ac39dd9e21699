#pragma once

class QWidget;

// Fits a window's client area to its children: the bounding rectangle of the children that are
// not hidden, moved as one so that its top-left corner is the client origin, becomes the client
// area. A child that fills the width of the window along its top (a heading) counts with its
// full width. Later changes do not re-fit.
void fitClientToChildren(QWidget *window);
