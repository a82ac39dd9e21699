#pragma once
// A text laid out in lines no wider than its column: at word boundaries, and inside a word only
// when the word alone is wider than the column. The sheet's layout measures it before placing
// what follows, and draws it as measured.

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

class SheetText
{
public:
    // Lines break at each '\n' too.
    SheetText(const QString &text, const QFont &font, qreal columnWidth);

    // The widest line's width and the lines' height.
    QSizeF size() const { return FSize; }
    // Draws the text with its top-left corner at topLeft, in the painter's pen.
    void draw(QPainter &painter, QPointF topLeft) const;

private:
    std::shared_ptr<const QTextLayout> FLayout;
    QSizeF FSize;
};
