#include "SheetPage.h"

#include "SheetPaper.h"

#include <QFontMetricsF>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The sheet is laid out in points on a column as wide as the paint rectangle of A4 with
// half-inch margins, which Letter's is wider than.
constexpr qreal SheetWidth = 523;
constexpr qreal Margin = 36; // points: half an inch

// Font sizes in points.
constexpr int TitleSize = 20;
constexpr int HeadingSize = 13;
constexpr int ChoiceSize = 11;
constexpr int TextSize = 9;
constexpr int CircleCaptionSize = 8;

// The photograph at the left of the top band, the choices and the switch at its right.
constexpr qreal PhotographWidth = 230;
constexpr qreal RightColumnLeft = 250;
constexpr qreal RightColumnWidth = SheetWidth - RightColumnLeft;

constexpr qreal TitleGap = 10;
constexpr qreal HeadingGap = 4;
constexpr qreal RowGap = 2;
constexpr qreal SectionGap = 16;
constexpr qreal ExplanationGap = 8;
constexpr qreal ColumnGap = 14;
// An explanation narrower than this beside the jumpers' words goes under them instead.
constexpr qreal NarrowestExplanation = 140;

// Points per panel pixel: the jumpers come out close to their size on the board.
constexpr qreal PanelScale = 0.85;
constexpr qreal SwitchScale = 1.25;

QFont sheetFont(const QFont &base, int pointSize, bool bold = false)
{
    QFont font(base);
    // In points, because the painter's unit is a point; a pixel size is not turned into device
    // pixels by the printer's resolution a second time.
    font.setPixelSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QRectF SheetPage::PlacedPanel::sheetRectOf(const QRectF &panelRect) const
{
    return {origin + (panelRect.topLeft() - panel->box.topLeft()) * scale, panelRect.size() * scale};
}

SheetPage::SheetPage(const SheetContent &content, const QPageLayout &layout)
    : FContent(content)
    , FLayout(layout)
{
    const qreal bandTop = layOutDetails(layOutTitle());
    const qreal rightColumnBottom = layOutSwitchSection(RightColumnLeft, layOutChoices(RightColumnLeft, bandTop));
    qreal top = std::max(layOutPhotograph(bandTop), rightColumnBottom) + SectionGap;
    top = layOutJumperSection(content.mode, top) + SectionGap;
    const qreal bottom = layOutJumperSection(content.termination, top);

    const QSizeF available = layout.paintRect(QPageLayout::Point).size();
    FScale = std::min({1.0, available.width() / SheetWidth, available.height() / bottom});
    FOffset = {(available.width() - SheetWidth * FScale) / 2, 0};
}

QPageLayout SheetPage::defaultPageLayout()
{
    return {QPageSize(SheetPaper::paper()), QPageLayout::Portrait, QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Point};
}

QSizeF SheetPage::place(const QString &text, const QFont &font, QPointF topLeft, qreal width)
{
    FTexts << PlacedText{SheetText(text, font, width), topLeft};
    return FTexts.last().text.size();
}

// The title at the left, the date at the right (under the title when both do not fit), a rule
// under them. Returns where the next block starts.
qreal SheetPage::layOutTitle()
{
    const QSizeF title = place(FContent.title, sheetFont(FContent.font, TitleSize, true), {0, 0}, SheetWidth);
    const SheetText date(FContent.date, sheetFont(FContent.font, ChoiceSize), SheetWidth);
    const bool besideTitle = title.width() + ColumnGap + date.size().width() <= SheetWidth;
    // Beside the title the date stands on the title's last line.
    const QPointF dateCorner = besideTitle ? QPointF(SheetWidth - date.size().width(), title.height() - date.size().height())
                                           : QPointF(0, title.height());
    FTexts << PlacedText{date, dateCorner};
    const qreal rule = std::max(title.height(), dateCorner.y() + date.size().height()) + HeadingGap;
    FRules << QLineF(0, rule, SheetWidth, rule);
    return rule + TitleGap;
}

// The photograph in the picture's own proportions, where the window stretches it square, each
// settings circle's caption above it, kept on the photograph.
qreal SheetPage::layOutPhotograph(qreal top)
{
    FPhotograph = {0, top, PhotographWidth, PhotographWidth * FContent.photographAspect};
    const QFont font = sheetFont(FContent.font, CircleCaptionSize, true);
    for (const SheetCaption &caption : FContent.captions) {
        const SheetText text(caption.text, font, FPhotograph.width());
        const QRectF circle(FPhotograph.left() + caption.circle.x() * FPhotograph.width(),
                            FPhotograph.top() + caption.circle.y() * FPhotograph.height(),
                            caption.circle.width() * FPhotograph.width(), caption.circle.height() * FPhotograph.height());
        QRectF box(QPointF(), text.size() + QSizeF(6, 2));
        box.moveCenter(QPointF(circle.center().x(), circle.top() - box.height() / 2 - 1));
        box.moveLeft(std::clamp(box.left(), FPhotograph.left() + 1, FPhotograph.right() - box.width() - 1));
        FCaptionBoxes << box;
        FTexts << PlacedText{text, box.topLeft() + QPointF(3, 1)};
    }
    return FPhotograph.bottom();
}

// The configuration file and the board's free texts, when there are any, in small text over the
// whole width under the title.
qreal SheetPage::layOutDetails(qreal top)
{
    if (FContent.details.isEmpty())
        return top;
    return layOutNamedValues(FContent.details, TextSize, 0, top, SheetWidth) + TitleGap;
}

// The chosen settings under their heading.
qreal SheetPage::layOutChoices(qreal left, qreal top)
{
    top += place(u"Chosen settings"_s, sheetFont(FContent.font, HeadingSize, true), {left, top}, RightColumnWidth).height()
        + HeadingGap;
    return layOutNamedValues(FContent.choices, ChoiceSize, left, top, RightColumnWidth) + SectionGap;
}

qreal SheetPage::layOutNamedValues(const QList<SheetChoice> &rows, int pointSize, qreal left, qreal top, qreal width)
{
    const QFont nameFont = sheetFont(FContent.font, pointSize, true);
    const QFont valueFont = sheetFont(FContent.font, pointSize);
    const QFontMetricsF nameMetrics(nameFont);
    qreal namesWidth = 0;
    for (const SheetChoice &row : rows)
        namesWidth = std::max(namesWidth, nameMetrics.horizontalAdvance(row.name));
    const qreal valueLeft = left + std::min(namesWidth + ColumnGap, width / 2);
    for (const SheetChoice &row : rows) {
        const QSizeF name = place(row.name, nameFont, {left, top}, valueLeft - ColumnGap / 2 - left);
        const QSizeF value = place(row.value, valueFont, {valueLeft, top}, left + width - valueLeft);
        top += std::max(name.height(), value.height()) + RowGap;
    }
    return top;
}

// The position: its heading, the DIP switch drawn with its value and its switches in words
// beside it, the explanation under them.
qreal SheetPage::layOutSwitchSection(qreal left, qreal top)
{
    const SheetSection &section = FContent.position;
    const qreal right = left + RightColumnWidth;
    top += place(section.heading, sheetFont(FContent.font, HeadingSize, true), {left, top}, RightColumnWidth).height()
        + HeadingGap;
    FPanels << PlacedPanel{&section.panel, {left, top}, SwitchScale};
    const QRectF drawing = FPanels.last().sheetBox();

    // The switches' setting stands over the drawing's middle, the value and the words that
    // match the drawing to the switch under it.
    const qreal wordsLeft = drawing.right() + ColumnGap;
    const SheetText value(section.switchName + u": "_s + section.switchSetting, sheetFont(FContent.font, ChoiceSize, true),
                          right - wordsLeft);
    const qreal valueTop = std::max(top, drawing.center().y() - value.size().height());
    FTexts << PlacedText{value, {wordsLeft, valueTop}};
    const qreal wordsTop = valueTop + value.size().height() + RowGap;
    const QSizeF words = place(section.switchWords, sheetFont(FContent.font, TextSize), {wordsLeft, wordsTop}, right - wordsLeft);

    const qreal textTop = std::max(drawing.bottom(), wordsTop + words.height()) + ExplanationGap;
    return textTop + place(section.explanation, sheetFont(FContent.font, TextSize), {left, textTop}, RightColumnWidth).height();
}

// A section of jumpers under a rule: the heading, that the drawing stands for every port, the
// panel's controls drawn as in its popup, the words for every port's jumpers beside them, and
// the panel's explanation beside those, or under them when too little room is left beside.
qreal SheetPage::layOutJumperSection(const SheetSection &section, qreal top)
{
    const qreal rule = top - SectionGap / 2;
    FRules << QLineF(0, rule, SheetWidth, rule);
    top += place(section.heading, sheetFont(FContent.font, HeadingSize, true), {0, top}, SheetWidth).height() + HeadingGap;
    top += place(section.portsNote, sheetFont(FContent.font, TextSize, true), {0, top}, SheetWidth).height() + HeadingGap;
    FPanels << PlacedPanel{&section.panel, {0, top}, PanelScale};
    const PlacedPanel drawing = FPanels.last();
    const QRectF box = drawing.sheetBox();

    const qreal wordsLeft = box.right() + ColumnGap;
    const QFont font = sheetFont(FContent.font, TextSize);
    const QFontMetricsF metrics(font);
    qreal wordsWidth = 0;
    for (const SheetJumper &jumper : section.jumpers)
        wordsWidth = std::max(wordsWidth, metrics.horizontalAdvance(jumper.inWords(FContent.ports)));
    wordsWidth = std::min(wordsWidth, SheetWidth - wordsLeft);
    const qreal wordsBottom = layOutJumperWords(section, drawing, wordsLeft, wordsWidth);
    const qreal besideBottom = std::max(box.bottom(), wordsBottom);

    const qreal textLeft = wordsLeft + wordsWidth + ColumnGap;
    if (SheetWidth - textLeft >= NarrowestExplanation)
        return std::max(besideBottom, top + place(section.explanation, font, {textLeft, top}, SheetWidth - textLeft).height());
    const qreal textTop = besideBottom + HeadingGap;
    return textTop + place(section.explanation, font, {0, textTop}, SheetWidth).height();
}

// Each of a port's jumpers on every port, centred on the row the drawing shows it on unless the
// lines above took more room. Returns the bottom of the last line.
qreal SheetPage::layOutJumperWords(const SheetSection &section, const PlacedPanel &drawing, qreal left, qreal width)
{
    const QFont font = sheetFont(FContent.font, TextSize);
    qreal bottom = drawing.origin.y();
    for (const SheetJumper &jumper : section.jumpers) {
        const SheetText line(jumper.inWords(FContent.ports), font, width);
        const qreal lineTop = std::max(bottom, drawing.sheetRectOf(jumper.box).center().y() - line.size().height() / 2);
        FTexts << PlacedText{line, {left, lineTop}};
        bottom = lineTop + line.size().height();
    }
    return bottom;
}
