/*
 * Breaks a text into lines once, at construction, and keeps that finished layout, so the size
 * reported and the later drawing come from the same lines.
 */
#include "SheetText.h"

#include <QTextLayout>

SheetText::SheetText(const QString &text, const QFont &font, qreal columnWidth)
{
    // QTextLayout breaks at the line separator character, not at '\n', so newlines are exchanged
    // first.
    auto layout = std::make_shared<QTextLayout>(QString(text).replace(u'\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    qreal width = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(columnWidth);
        line.setPosition({0, height});
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout->endLayout();
    FLayout = std::move(layout);
    FSize = {width, height};
}

void SheetText::draw(QPainter &painter, QPointF topLeft) const
{
    FLayout->draw(&painter, topLeft);
}
