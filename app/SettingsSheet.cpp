#include "SettingsSheet.h"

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

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The sheet is laid out in points on a box that fits inside the paint rectangle of both A4 and
// Letter with half-inch margins; it is scaled down only for a smaller page.
constexpr QSizeF SheetSize(523, 715);
constexpr qreal Margin = 36; // points: half an inch
constexpr qreal PointsPerInch = 72;

const QString Title = u"KX8-SER Settings"_s;

// Font sizes in points.
constexpr int TitleSize = 20;
constexpr int HeadingSize = 13;
constexpr int ChoiceSize = 11;
constexpr int TextSize = 9;
constexpr int CircleCaptionSize = 8;

constexpr QColor RuleColour(160, 160, 160);
constexpr QColor CaptionBoxColour(255, 255, 255, 225);

// The photograph's place; it is drawn in the picture's own proportions, where the window
// stretches it square.
constexpr QPointF PhotographCorner(0, 44);
constexpr qreal PhotographWidth = 230;

constexpr qreal RightColumnLeft = 250;
constexpr qreal RightColumnWidth = SheetSize.width() - RightColumnLeft;
constexpr qreal ChoicesTop = 44;
constexpr qreal ChoiceRowHeight = 17;
constexpr qreal ChoiceValueIndent = 95;
constexpr qreal PositionSectionTop = 124;
constexpr qreal SectionHeadingHeight = 20;
constexpr qreal ModeSectionTop = 302;
constexpr qreal SectionGap = 16;
constexpr qreal ColumnGap = 14;

// Points per panel pixel: the jumpers come out close to their size on the board.
constexpr qreal PanelScale = 0.85;
constexpr qreal SwitchScale = 1.25;
// Space around a panel's drawn controls, in panel pixels.
constexpr int PanelPadding = 6;
constexpr qreal WordsLineHeight = 10.5;

QFont sheetFont(const QFont &base, int pointSize, bool bold = false)
{
    QFont font(base);
    // In points, because the painter's unit is a point; a pixel size is not turned into device
    // pixels by the printer's resolution a second time.
    font.setPixelSize(pointSize);
    font.setBold(bold);
    return font;
}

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

// The controls of a panel that the sheet draws: the jumpers, the switches and the labels. The
// radio group and the lists are told in words instead.
QList<const QWidget *> drawnControls(const QWidget &panel)
{
    QList<const QWidget *> controls;
    for (const QObject *child : panel.children()) {
        if (qobject_cast<const TOrientedControl *>(child) || qobject_cast<const QLabel *>(child))
            controls << static_cast<const QWidget *>(child);
    }
    return controls;
}

QRectF shownBox(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return labelTextBox(*label);
    return control.geometry();
}

// A panel's controls drawn on the sheet: panel pixel p lands at origin + (p - box's top-left) ×
// scale, the box being what the controls cover with some padding. Controls that stand partly
// outside the panel, which the popup clips, are drawn whole.
struct PanelDrawing
{
    const QWidget *panel = nullptr;
    QPointF origin;
    qreal scale = 1;
    QRectF box;

    QRectF sheetBox() const { return {origin, box.size() * scale}; }
    QRectF sheetRectOf(const QRectF &panelRect) const
    {
        return {origin + (panelRect.topLeft() - box.topLeft()) * scale, panelRect.size() * scale};
    }
};

PanelDrawing panelDrawing(const QWidget &panel, QPointF origin, qreal scale)
{
    QRectF box;
    for (const QWidget *control : drawnControls(panel))
        box |= shownBox(*control);
    return {&panel, origin, scale, box.adjusted(-PanelPadding, -PanelPadding, PanelPadding, PanelPadding)};
}

// Where the panels are drawn: the switch beside the choices, then the mode jumpers and the
// termination jumpers below the photograph, each under its heading.
struct Sections
{
    PanelDrawing position;
    PanelDrawing mode;
    PanelDrawing load;

    explicit Sections(const TMainForm &form)
        : position(panelDrawing(*form.PositionPanel, {RightColumnLeft, PositionSectionTop + SectionHeadingHeight}, SwitchScale))
        , mode(panelDrawing(*form.ModePanel, {0, ModeSectionTop + SectionHeadingHeight}, PanelScale))
        , load(panelDrawing(*form.LoadPanel, {0, mode.sheetBox().bottom() + SectionGap + SectionHeadingHeight}, PanelScale))
    {
    }
};

void paintLabel(QPainter &painter, const QLabel &label)
{
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(label.geometry()), int(label.alignment() | Qt::AlignVCenter), label.text());
}

void paintPanelDrawing(QPainter &painter, const PanelDrawing &drawing)
{
    const auto *panel = qobject_cast<const TRadioPanel *>(drawing.panel);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(panel ? panel->color() : drawing.panel->palette().color(QPalette::Button));
    painter.drawRoundedRect(drawing.sheetBox(), 4, 4);
    painter.translate(drawing.origin);
    painter.scale(drawing.scale, drawing.scale);
    painter.translate(-drawing.box.topLeft());
    for (const QWidget *control : drawnControls(*drawing.panel)) {
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            paintLabel(painter, *label);
            continue;
        }
        painter.save();
        painter.translate(control->pos());
        static_cast<const TOrientedControl *>(control)->paintPicture(painter);
        painter.restore();
    }
    painter.restore();
}

// A section's heading over its drawing: the circle's caption and the choice.
void paintHeading(QPainter &painter, const QFont &base, const PanelDrawing &drawing, const TBoardHighlight &circle,
                  const QString &choice)
{
    const QRectF box = drawing.sheetBox();
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(base, HeadingSize, true));
    painter.drawText(QRectF(box.left(), box.top() - SectionHeadingHeight, SheetSize.width() - box.left(), SectionHeadingHeight),
                     Qt::AlignLeft | Qt::AlignTop, circle.captionText() + u" \u2013 "_s + choice);
}

QList<const TThreeJumper *> jumpersOf(const QWidget &panel)
{
    QList<const TThreeJumper *> jumpers;
    for (const QObject *child : panel.children()) {
        if (const auto *jumper = qobject_cast<const TThreeJumper *>(child))
            jumpers << jumper;
    }
    return jumpers;
}

// The jumper's name and where its shunt is: "Mode jumper A0: shunt on the upper pins".
QString jumperInWords(const TThreeJumper &jumper)
{
    return jumper.accessibleName() + u": "_s + shuntPlaceText(jumper.jumperState(), jumper.orientation());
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
    const QPointF shunt = shuntCentre(jumper);
    const QLabel *nearest = nullptr;
    qreal nearestDistance = 0;
    for (const QObject *child : jumper.parent()->children()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        if (!label)
            continue;
        const QRect labelBox = label->geometry();
        const bool beside = labelBox.right() < box.left() || labelBox.left() > box.right();
        const int middle = labelBox.center().y();
        if (!beside || middle < box.top() || middle > box.bottom())
            continue;
        const qreal distance = std::abs(labelBox.center().y() - shunt.y());
        if (!nearest || distance < nearestDistance) {
            nearest = label;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest->text() : QString();
}

// A section of jumpers under a rule: the heading, the panel's controls drawn as in its popup,
// each jumper in words level with its row, and the panel's explanation.
void paintJumperSection(QPainter &painter, const QFont &base, const PanelDrawing &drawing, const TBoardHighlight &circle,
                        const QString &choice)
{
    const QRectF box = drawing.sheetBox();
    const qreal rule = box.top() - SectionHeadingHeight - SectionGap / 2;
    painter.setPen(QPen(RuleColour, 0.75));
    painter.drawLine(QPointF(0, rule), QPointF(SheetSize.width(), rule));
    paintHeading(painter, base, drawing, circle, choice);
    paintPanelDrawing(painter, drawing);

    // Jumpers on one row share its height, named from left to right.
    std::map<int, QList<const TThreeJumper *>> rows;
    for (const TThreeJumper *jumper : jumpersOf(*drawing.panel))
        rows[jumper->y()] << jumper;
    for (auto &[y, jumpers] : rows)
        std::ranges::sort(jumpers, {}, &QWidget::x);
    const qreal wordsLeft = box.right() + ColumnGap;
    qreal wordsRight = wordsLeft;
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(base, TextSize));
    const QFontMetricsF metrics(painter.font());
    for (const auto &[y, jumpers] : rows) {
        qreal lineTop = drawing.sheetRectOf(jumpers.first()->geometry()).center().y() - jumpers.size() * WordsLineHeight / 2;
        for (const TThreeJumper *jumper : jumpers) {
            const QString words = jumperInWords(*jumper);
            painter.drawText(QRectF(wordsLeft, lineTop, SheetSize.width() - wordsLeft, WordsLineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, words);
            wordsRight = std::max(wordsRight, wordsLeft + metrics.horizontalAdvance(words));
            lineTop += WordsLineHeight;
        }
    }

    const auto &panel = static_cast<const TRadioPanel &>(*drawing.panel);
    const qreal textLeft = wordsRight + ColumnGap;
    painter.drawText(QRectF(textLeft, box.top(), SheetSize.width() - textLeft, box.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, panel.lines().join(u'\n'));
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

struct SettingsSheet::Placement
{
    // A sheet point p lands at offset + p × scale, in points from the paint rectangle's corner.
    QPointF offset;
    qreal scale;
};

SettingsSheet::SettingsSheet(const TMainForm &form, QDate date)
    : FForm(form)
    , FDate(date)
{
}

QPageLayout SettingsSheet::defaultPageLayout()
{
    const QPageSize::PageSizeId size = QLocale().measurementSystem() == QLocale::ImperialUSSystem
        ? QPageSize::Letter
        : QPageSize::A4;
    return {QPageSize(size), QPageLayout::Portrait, QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Point};
}

SettingsSheet::Placement SettingsSheet::placementOn(const QPageLayout &layout) const
{
    const QSizeF available = layout.paintRect(QPageLayout::Point).size();
    const qreal scale = std::min({1.0, available.width() / SheetSize.width(), available.height() / SheetSize.height()});
    return {{(available.width() - SheetSize.width() * scale) / 2, 0}, scale};
}

void SettingsSheet::paint(QPainter &painter, const QPageLayout &layout, int resolution) const
{
    const Placement placement = placementOn(layout);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(resolution / PointsPerInch, resolution / PointsPerInch);
    painter.translate(placement.offset);
    painter.scale(placement.scale, placement.scale);
    paintPage(painter);
    painter.restore();
}

QRectF SettingsSheet::placeOnPage(const QWidget &control, const QPageLayout &layout) const
{
    const Sections sections(FForm);
    QRectF onSheet;
    for (const PanelDrawing &drawing : {sections.position, sections.mode, sections.load}) {
        if (control.parentWidget() == drawing.panel && drawnControls(*drawing.panel).contains(&control))
            onSheet = drawing.sheetRectOf(control.geometry());
    }
    if (onSheet.isNull())
        return {};
    const Placement placement = placementOn(layout);
    const QPointF corner = layout.paintRect(QPageLayout::Point).topLeft() + placement.offset;
    return {corner + onSheet.topLeft() * placement.scale, onSheet.size() * placement.scale};
}

void SettingsSheet::paintPage(QPainter &painter) const
{
    paintTitle(painter);
    paintPhotograph(painter);
    paintChoices(painter);
    paintPositionSection(painter);
    const Sections sections(FForm);
    paintJumperSection(painter, FForm.font(), sections.mode, *FForm.ModeHighlight, modeChoice());
    paintJumperSection(painter, FForm.font(), sections.load, *FForm.LoadHighlight0, terminationChoice());
}

void SettingsSheet::paintTitle(QPainter &painter) const
{
    const QFont base = FForm.font();
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(base, TitleSize, true));
    const QRectF line(0, 0, SheetSize.width(), 28);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, Title);
    painter.setFont(sheetFont(base, ChoiceSize));
    painter.drawText(line.adjusted(0, 0, 0, -3), Qt::AlignRight | Qt::AlignBottom, QLocale().toString(FDate, QLocale::LongFormat));
    painter.setPen(QPen(RuleColour, 0.75));
    painter.drawLine(QPointF(0, 34), QPointF(SheetSize.width(), 34));
}

// The photograph as the window shows it, each settings circle blended in as lit and named.
void SettingsSheet::paintPhotograph(QPainter &painter) const
{
    const TBoardImage &board = *FForm.BoardImage1;
    // At the device pixel ratio that gives back the picture's own pixels across.
    const qreal ratio = qreal(board.picture().width()) / board.width();
    QImage photograph = board.PaintedArea(board.rect(), ratio);
    photograph.setDevicePixelRatio(1);
    const auto highlights = board.findChildren<const TBoardHighlight *>(Qt::FindDirectChildrenOnly);
    QList<const TBoardHighlight *> settings;
    for (const TBoardHighlight *highlight : highlights) {
        if (highlight->highlightType() == htSettings)
            settings << highlight;
    }
    {
        QPainter onPhotograph(&photograph);
        onPhotograph.setCompositionMode(QPainter::CompositionMode_Source);
        for (const TBoardHighlight *highlight : settings) {
            const QRect area(highlight->geometry().topLeft() * ratio, highlight->size() * ratio);
            QImage ring = photograph.copy(area);
            BlendRing(ring, ring.width() - 1, ring.height() - 1, highlight->litStrength(), highlight->ringColor(), false);
            onPhotograph.drawImage(area.topLeft(), ring);
        }
    }
    const QRectF place(PhotographCorner, QSizeF(PhotographWidth, PhotographWidth * board.aspect()));
    painter.drawImage(place, photograph);
    painter.setPen(QPen(RuleColour, 0.75));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(place);

    // Each circle's caption above it, kept on the photograph.
    const qreal sx = place.width() / board.width();
    const qreal sy = place.height() / board.height();
    const QFont captionFont = sheetFont(FForm.font(), CircleCaptionSize, true);
    const QFontMetricsF metrics(captionFont);
    painter.setFont(captionFont);
    for (const TBoardHighlight *highlight : settings) {
        const QRectF circle(place.left() + highlight->x() * sx, place.top() + highlight->y() * sy,
                            highlight->width() * sx, highlight->height() * sy);
        QRectF caption(0, 0, metrics.horizontalAdvance(highlight->captionText()) + 6, metrics.height() + 2);
        caption.moveCenter(QPointF(circle.center().x(), circle.top() - caption.height() / 2 - 1));
        caption.moveLeft(std::clamp(caption.left(), place.left() + 1, place.right() - caption.width() - 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(CaptionBoxColour);
        painter.drawRoundedRect(caption, 2, 2);
        painter.setPen(Qt::black);
        painter.drawText(caption, Qt::AlignCenter, highlight->captionText());
    }
}

void SettingsSheet::paintChoices(QPainter &painter) const
{
    const QFont base = FForm.font();
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(base, HeadingSize, true));
    painter.drawText(QRectF(RightColumnLeft, ChoicesTop, RightColumnWidth, SectionHeadingHeight), Qt::AlignLeft | Qt::AlignTop,
                     u"Chosen settings"_s);
    const std::array<std::pair<QString, QString>, 3> rows{{{u"Protocol/Mode"_s, modeChoice()},
                                                           {u"Termination"_s, terminationChoice()},
                                                           {u"Position"_s, positionChoice()}}};
    qreal top = ChoicesTop + SectionHeadingHeight + 2;
    for (const auto &[name, value] : rows) {
        painter.setFont(sheetFont(base, ChoiceSize, true));
        painter.drawText(QRectF(RightColumnLeft, top, ChoiceValueIndent, ChoiceRowHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.setFont(sheetFont(base, ChoiceSize));
        painter.drawText(QRectF(RightColumnLeft + ChoiceValueIndent, top, RightColumnWidth - ChoiceValueIndent, ChoiceRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, value);
        top += ChoiceRowHeight;
    }
}

void SettingsSheet::paintPositionSection(QPainter &painter) const
{
    const QFont base = FForm.font();
    const PanelDrawing drawing = Sections(FForm).position;
    paintHeading(painter, base, drawing, *FForm.PositionHighlight, positionChoice());
    paintPanelDrawing(painter, drawing);

    const TDipSwitch &dips = *FForm.PositionDips;
    const QRectF box = drawing.sheetBox();
    const qreal wordsLeft = box.right() + ColumnGap;
    const qreal wordsWidth = SheetSize.width() - wordsLeft;
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(base, ChoiceSize, true));
    painter.drawText(QRectF(wordsLeft, box.top(), wordsWidth, box.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
                     dips.accessibleName() + u' ' + dips.binaryValueStr());
    painter.setFont(sheetFont(base, TextSize));
    painter.drawText(QRectF(wordsLeft, box.center().y() + 2, wordsWidth, box.height() / 2), Qt::AlignLeft | Qt::AlignTop,
                     switchesText(dips.binaryValueStr()));

    const qreal textTop = box.bottom() + 8;
    painter.drawText(QRectF(box.left(), textTop, SheetSize.width() - box.left(), ModeSectionTop - SectionGap - textTop),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FForm.PositionPanel->lines().join(u'\n'));
}

QString SettingsSheet::modeChoice() const
{
    return FForm.ModeRadios->items().value(FForm.ModeRadios->itemIndex(), u"none"_s);
}

// In RS-232 the list is out of sight but still says "No Termination".
QString SettingsSheet::terminationChoice() const
{
    return FForm.LoadCombo->currentIndex() < 0 ? u"none"_s : FForm.LoadCombo->currentText();
}

QString SettingsSheet::positionChoice() const
{
    return FForm.PositionCombo->currentIndex() < 0 ? u"none"_s : FForm.PositionCombo->currentText();
}

QString SettingsSheet::table() const
{
    QList<QStringList> rows{{u"Setting"_s, u"State"_s, u"Label"_s},
                            {u"Protocol/Mode"_s, modeChoice()},
                            {u"Termination"_s, terminationChoice()},
                            {u"Position"_s, positionChoice()}};
    for (const QWidget *panel : {static_cast<const QWidget *>(FForm.ModePanel), static_cast<const QWidget *>(FForm.LoadPanel)}) {
        for (const TThreeJumper *jumper : jumpersOf(*panel)) {
            rows << QStringList{jumper->accessibleName(), shuntPlaceText(jumper->jumperState(), jumper->orientation()),
                                labelBesideShunt(*jumper)};
        }
    }
    const TDipSwitch &dips = *FForm.PositionDips;
    rows << QStringList{dips.accessibleName(), dips.binaryValueStr(), switchesText(dips.binaryValueStr())};
    return formatTable(rows);
}

bool SettingsSheet::isSheetFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"pdf" || suffix == u"png";
}

namespace {

// A write cut short (the disk filled) is tried again for the rest, which fails with the reason.
bool writeWhole(QFileDevice &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return file.flush();
}

} // namespace

QString SettingsSheet::save(const QString &fileName) const
{
    if (!isSheetFileName(fileName))
        return u"the name must end in .pdf or .png"_s;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The page is made in memory first: the PDF writer does not look whether its writes reach
    // the file, so a full disk would leave a cut-off sheet behind.
    const bool png = QFileInfo(fileName).suffix().compare(u"png"_s, Qt::CaseInsensitive) == 0;
    const QPageLayout layout = defaultPageLayout();
    if (!writeWhole(file, png ? pngBytes(layout) : pdfBytes(layout))) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QByteArray SettingsSheet::pdfBytes(const QPageLayout &layout) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(Title);
    writer.setCreator(u"Settings"_s);
    writer.setPageLayout(layout);
    {
        QPainter painter(&writer);
        paint(painter, layout, writer.resolution());
    }
    return bytes;
}

// The page as a picture of 150 dots per inch, on white.
QByteArray SettingsSheet::pngBytes(const QPageLayout &layout) const
{
    constexpr int Resolution = 150;
    constexpr qreal InchesPerMetre = 1000 / 25.4;
    QImage page(layout.fullRectPixels(Resolution).size(), QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(Resolution * InchesPerMetre));
    page.setDotsPerMeterY(qRound(Resolution * InchesPerMetre));
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.translate(layout.paintRectPixels(Resolution).topLeft());
        paint(painter, layout, Resolution);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "png");
    return bytes;
}

void SettingsSheet::print(QPagedPaintDevice &printer) const
{
    QPainter painter(&printer);
    // A printer's logical resolution is the one it prints at.
    paint(painter, printer.pageLayout(), printer.logicalDpiX());
}
