#pragma once
// Anchors keep chosen edges of a control at fixed distances from the same edges of its parent
// when the parent is resized. A control anchored on neither side of an axis keeps its place
// relative to the middle of the parent on that axis.

#include <QFlags>
#include <QRect>
#include <QSize>

class QWidget;

enum class Anchor {
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8,
};
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

inline constexpr Anchors DefaultAnchors = Anchors(Anchor::Left) | Anchor::Top;

// The control's geometry for a parent that went from oldParent to newParent in size.
QRect anchoredGeometry(const QRect &geometry, Anchors anchors, QSize oldParent, QSize newParent);

// Keeps the control anchored from now on; the distances are those it has at this moment.
// Setting the anchors again replaces them.
void setAnchors(QWidget *control, Anchors anchors);
Anchors anchorsOf(const QWidget *control);
