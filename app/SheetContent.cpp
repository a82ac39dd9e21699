#include "SheetContent.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "ChoiceList.h"
#include "DipSwitch.h"
#include "Orientation.h"
#include "RadioGroup.h"
#include "RadioPanel.h"
#include "RingBlend.h"
#include "ThreeJumper.h"
#include "template.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"KX8-SER Settings"_s;

// Space around a panel's drawn controls, in panel pixels.
constexpr int PanelPadding = 6;

// What a label shows: its text's box within the label, as the alignment places it.
QRectF labelTextBox(const QLabel &label)
{
    const QFontMetricsF metrics(label.font());
    const QRectF box = label.geometry();
    const qreal width = std::min(metrics.horizontalAdvance(label.text()), box.width());
    qreal left = box.left();
    if (label.alignment() & Qt::AlignRight)
        left = box.right() - width;
    else if (label.alignment() & Qt::AlignHCenter)
        left = box.center().x() - width / 2;
    return {left, box.top(), width, box.height()};
}

QList<const QLabel *> labelsOf(const QWidget &panel)
{
    return panel.findChildren<const QLabel *>(Qt::FindDirectChildrenOnly);
}

// The jumpers, the switches and the labels: the radio group and the lists are told in words.
SheetPanel sheetPanel(const TRadioPanel &panel)
{
    SheetPanel drawn{.colour = panel.color()};
    for (const QObject *child : panel.children()) {
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            drawn.controls << label;
            drawn.box |= labelTextBox(*label);
        } else if (const auto *control = qobject_cast<const TOrientedControl *>(child)) {
            drawn.controls << control;
            drawn.box |= QRectF(control->geometry());
        }
    }
    drawn.box.adjust(-PanelPadding, -PanelPadding, PanelPadding, PanelPadding);
    return drawn;
}

bool standsBeside(const QRect &label, const QRect &jumper)
{
    return label.right() < jumper.left() || label.left() > jumper.right();
}

// Where the shunt's middle is on screen, in the panel's coordinates: over the left or right
// half of the horizontal picture, turned as the jumper is.
QPointF shuntCentre(const TThreeJumper &jumper)
{
    const QSize drawing = horizontalSize(jumper.size(), jumper.orientation());
    const qreal x = jumper.jumperState() == jsLeft ? drawing.width() / 4.0 : drawing.width() * 3 / 4.0;
    return jumper.geometry().topLeft() + turnTransform(jumper.orientation(), drawing).map(QPointF(x, drawing.height() / 2.0));
}

// The label beside the pins the shunt is on ("485 or 422", "ON"): of the labels beside the
// jumper on its row, the one whose middle is nearest the shunt's. Empty while the shunt is off.
QString labelBesideShunt(const TThreeJumper &jumper)
{
    if (jumper.jumperState() == jsOpen)
        return {};
    const QRect box = jumper.geometry();
    const qreal shuntY = shuntCentre(jumper).y();
    const QLabel *nearest = nullptr;
    for (const QLabel *label : labelsOf(*jumper.parentWidget())) {
        const QRect labelBox = label->geometry();
        const int middle = labelBox.center().y();
        if (!standsBeside(labelBox, box) || middle < box.top() || middle > box.bottom())
            continue;
        if (!nearest || std::abs(middle - shuntY) < std::abs(nearest->geometry().center().y() - shuntY))
            nearest = label;
    }
    return nearest ? nearest->text() : QString();
}

// The letter over the jumper's column ("G"), if a label stands above it.
QString columnLetter(const TThreeJumper &jumper)
{
    const QRect box = jumper.geometry();
    for (const QLabel *label : labelsOf(*jumper.parentWidget())) {
        const QRect labelBox = label->geometry();
        if (labelBox.bottom() < box.top() && labelBox.center().x() >= box.left() && labelBox.center().x() <= box.right())
            return label->text();
    }
    return {};
}

// The caption written level with the jumper's middle ("RX Term B"), if there is one.
QString rowCaption(const TThreeJumper &jumper)
{
    const QRect box = jumper.geometry();
    for (const QLabel *label : labelsOf(*jumper.parentWidget())) {
        if (standsBeside(label->geometry(), box) && std::abs(label->geometry().center().y() - box.center().y()) <= 1)
            return label->text();
    }
    return {};
}

// A jumper is named by what the drawing shows beside it, so that it is found on the board: the
// column's letter and the row ("Mode jumper G, row 1"), or the caption on its row ("RX Term
// B"). Screen readers keep the object's name.
QString nameOnSheet(const TThreeJumper &jumper, int row, const QString &kind)
{
    if (const QString letter = columnLetter(jumper); !letter.isEmpty())
        return u"%1 %2, row %3"_s.arg(kind, letter).arg(row + 1);
    if (const QString caption = rowCaption(jumper); !caption.isEmpty())
        return caption;
    return jumper.accessibleName();
}

// The panel's jumpers by rows from the top, each row from left to right.
QList<QList<SheetJumper>> jumperRows(const TRadioPanel &panel, const QString &kind)
{
    std::map<int, QList<const TThreeJumper *>> byHeight;
    for (const TThreeJumper *jumper : panel.findChildren<const TThreeJumper *>(Qt::FindDirectChildrenOnly))
        byHeight[jumper->y()] << jumper;
    QList<QList<SheetJumper>> rows;
    for (auto &[y, jumpers] : byHeight) {
        std::ranges::sort(jumpers, {}, &QWidget::x);
        QList<SheetJumper> row;
        for (const TThreeJumper *jumper : jumpers) {
            row << SheetJumper{nameOnSheet(*jumper, int(rows.size()), kind),
                               shuntPlaceText(jumper->jumperState(), jumper->orientation()), labelBesideShunt(*jumper),
                               QRectF(jumper->geometry())};
        }
        rows << row;
    }
    return rows;
}

// The heading names the section once: the choice alone when it starts with the section's name
// ("Position 2"), otherwise both ("Protocol/Mode: RS-422").
QString headingOf(const TBoardHighlight &circle, const QString &choice)
{
    const QString name = circle.captionText();
    return choice.startsWith(name, Qt::CaseInsensitive) ? choice : name + u": "_s + choice;
}

QList<const TBoardHighlight *> settingsCircles(const TBoardImage &board)
{
    QList<const TBoardHighlight *> circles;
    for (const TBoardHighlight *highlight : board.findChildren<const TBoardHighlight *>(Qt::FindDirectChildrenOnly)) {
        if (highlight->highlightType() == htSettings)
            circles << highlight;
    }
    return circles;
}

// The photograph as the window shows it, each settings circle blended in as lit.
QImage photographWithCircles(const TBoardImage &board)
{
    // At the device pixel ratio that gives back the picture's own pixels across.
    const qreal ratio = qreal(board.picture().width()) / board.width();
    QImage photograph = board.PaintedArea(board.rect(), ratio);
    photograph.setDevicePixelRatio(1);
    QPainter painter(&photograph);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const TBoardHighlight *highlight : settingsCircles(board)) {
        const QRect area(highlight->geometry().topLeft() * ratio, highlight->size() * ratio);
        QImage ring = photograph.copy(area);
        BlendRing(ring, ring.width() - 1, ring.height() - 1, highlight->litStrength(), highlight->ringColor(), false);
        painter.drawImage(area.topLeft(), ring);
    }
    return photograph;
}

QList<SheetCaption> circleCaptions(const TBoardImage &board)
{
    QList<SheetCaption> captions;
    for (const TBoardHighlight *highlight : settingsCircles(board)) {
        const QRectF circle = highlight->geometry();
        captions << SheetCaption{highlight->captionText(),
                                 {circle.x() / board.width(), circle.y() / board.height(), circle.width() / board.width(),
                                  circle.height() / board.height()}};
    }
    return captions;
}

QString formatTable(const QList<QStringList> &rows)
{
    const qsizetype columns = std::ranges::max(rows, {}, &QStringList::size).size();
    QList<qsizetype> widths(columns, 0);
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    QString table;
    for (const QStringList &row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        table += line.trimmed() + u'\n';
    }
    return table;
}

} // namespace

SheetContent::SheetContent(const TMainForm &form, QDate date)
    : title(Title)
    , date(QLocale().toString(date, QLocale::LongFormat))
    , font(form.font())
    , photograph(photographWithCircles(*form.BoardImage1))
    , photographAspect(form.BoardImage1->aspect())
    , captions(circleCaptions(*form.BoardImage1))
{
    const QString modeChoice = form.ModeRadios->items().value(form.ModeRadios->itemIndex(), u"none"_s);
    // In RS-232 the list is out of sight but still says "No Termination".
    const QString terminationChoice = form.LoadCombo->currentIndex() < 0 ? u"none"_s : form.LoadCombo->currentText();
    const QString positionChoice = form.PositionCombo->currentIndex() < 0 ? u"none"_s : form.PositionCombo->currentText();
    choices = {{u"Protocol/Mode"_s, modeChoice}, {u"Termination"_s, terminationChoice}, {u"Position"_s, positionChoice}};

    const TDipSwitch &dips = *form.PositionDips;
    position = {.heading = headingOf(*form.PositionHighlight, positionChoice),
                .panel = sheetPanel(*form.PositionPanel),
                .switchName = dips.accessibleName(),
                .switchValue = dips.binaryValueStr(),
                .switchWords = switchesText(dips.binaryValueStr()),
                .explanation = form.PositionPanel->lines().join(u'\n')};
    mode = {.heading = headingOf(*form.ModeHighlight, modeChoice),
            .panel = sheetPanel(*form.ModePanel),
            .jumperRows = jumperRows(*form.ModePanel, u"Mode jumper"_s),
            .explanation = form.ModePanel->lines().join(u'\n')};
    termination = {.heading = headingOf(*form.LoadHighlight0, terminationChoice),
                   .panel = sheetPanel(*form.LoadPanel),
                   .jumperRows = jumperRows(*form.LoadPanel, u"Load jumper"_s),
                   .explanation = form.LoadPanel->lines().join(u'\n')};
}

QString SheetJumper::inWords() const
{
    return name + u": "_s + shunt;
}

QString SheetContent::table() const
{
    QList<QStringList> rows{{u"Setting"_s, u"State"_s, u"Label"_s}};
    for (const SheetChoice &choice : choices)
        rows << QStringList{choice.name, choice.value};
    for (const SheetSection *section : {&mode, &termination}) {
        for (const QList<SheetJumper> &row : section->jumperRows) {
            for (const SheetJumper &jumper : row)
                rows << QStringList{jumper.name, jumper.shunt, jumper.label};
        }
    }
    rows << QStringList{position.switchName, position.switchValue, position.switchWords};
    return formatTable(rows);
}
