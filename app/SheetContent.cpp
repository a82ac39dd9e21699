/*
 * Reads a form once and turns it into the data that the page and the table are made from. The
 * constructor takes the photograph, captions and ports first, then the choices, then the three
 * sections; a jumper section fetches its jumpers before its note, which is worded from them. One
 * list of circles serves both the blended rings and the captions, so the two match. The panels
 * still hold pointers to controls, so these must outlive any drawing of the sheet.
 */
#include "SheetContent.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "BoardRules.h"
#include "ChoiceList.h"
#include "DipSwitch.h"
#include "RadioGroup.h"
#include "RadioPanel.h"
#include "RingBlend.h"
#include "SheetPanels.h"
#include "template.h"

#include <QFileInfo>
#include <QLocale>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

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
    // Only the board's own children count, because their geometry is then in the board's
    // coordinates, which the callers rely on.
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
    // A picture 1000 pixels wide on a board 500 wide gives a ratio of 2. The board must have a
    // width by now.
    QImage photograph = board.PaintedArea(board.rect(), ratio);
    // The painter then counts in the image's own pixels, as the areas below do; at a ratio of 2 it
    // would scale them again.
    photograph.setDevicePixelRatio(1);
    QPainter painter(&photograph);
    // Each ring is blended into a copy of the background, so it replaces the pixels there instead
    // of being laid over them a second time.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const TBoardHighlight *highlight : settingsCircles(board)) {
        const QRect area(highlight->geometry().topLeft() * ratio, highlight->size() * ratio);
        // Copied from the photograph as painted so far, so where circles overlap the later one is
        // blended over the earlier.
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
        // Each side is divided by its own length, so the fractions hold when the page draws the
        // picture in other proportions: x 50 on a board 500 wide is 0.1, which lands 23 points
        // into a photograph 230 wide.
        captions << SheetCaption{highlight->captionText(),
                                 {circle.x() / board.width(), circle.y() / board.height(), circle.width() / board.width(),
                                  circle.height() / board.height()}};
    }
    return captions;
}

QList<SheetChoice> boardDetails(const QString &fileName, const BoardNotes &notes)
{
    QList<SheetChoice> details;
    for (const SheetChoice &detail : {SheetChoice{u"Configuration"_s, QFileInfo(fileName).fileName()},
                                      SheetChoice{u"Label"_s, notes.label}, SheetChoice{u"Site"_s, notes.site},
                                      SheetChoice{u"Note"_s, notes.note}}) {
        // A detail without a value gets no row, and with none left the page leaves the whole block
        // out.
        if (!detail.value.isEmpty())
            details << detail;
    }
    return details;
}

// "G and H", "A, B and C".
QString inWordsAnd(const QStringList &items)
{
    // An empty list gives an empty text and a single item stands alone; last() below needs at
    // least one item.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(u", "_s) + u" and "_s + items.last();
}

// That the drawing of some ports stands for every port.
QString portsNote(const QList<SheetJumper> &jumpers, const QStringList &ports)
{
    QStringList drawn;
    // Going through the ports, not the jumpers, names each port once and in the board's order:
    // jumpers drawn on H and G still give "G and H". The list of ports must not be empty.
    for (const QString &port : ports) {
        if (std::ranges::any_of(jumpers, [&port](const SheetJumper &jumper) { return jumper.drawnOn.contains(port); }))
            drawn << port;
    }
    return u"The drawing shows %1 %2. Set every port, %3 to %4, the same way."_s.arg(
        drawn.size() == 1 ? u"port"_s : u"ports"_s, inWordsAnd(drawn), ports.first(), ports.last());
}

QString formatTable(const QList<QStringList> &rows)
{
    // There must be at least one row, since the maximum of none is undefined; table() starts with
    // its header row.
    const qsizetype columns = std::ranges::max(rows, {}, &QStringList::size).size();
    QList<qsizetype> widths(columns, 0);
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    QString table;
    for (const QStringList &row : rows) {
        QString line;
        // A column whose widest cell has 12 characters is padded to 14. A row's last cell is not
        // padded, and rows may have fewer cells than others.
        for (qsizetype i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        // Trimming drops the padding left at the end when the last cell is empty, as with a jumper
        // without a label.
        table += line.trimmed() + u'\n';
    }
    return table;
}

} // namespace

SheetContent::SheetContent(const TMainForm &form, QDate day)
    : title(SheetTitle)
    , date(QLocale().toString(day, QLocale::LongFormat))
    , font(form.font())
    , photograph(photographWithCircles(*form.BoardImage1))
    , photographAspect(form.BoardImage1->aspect())
    , captions(circleCaptions(*form.BoardImage1))
    , ports(BoardRules::Ports())
{
    const BoardConfiguration configuration = form.configuration();
    const QString modeChoice = configuration.modeName();
    const QString terminationChoice = configuration.terminationName();
    const QString positionChoice = configuration.positionName();
    choices = {{u"Protocol/Mode"_s, modeChoice}, {u"Termination"_s, terminationChoice}, {u"Position"_s, positionChoice}};
    details = boardDetails(form.configurationFileName(), configuration.notes);

    const TDipSwitch &dips = *form.PositionDips;
    const QString switchValue = u"value %1"_s.arg(dips.value());
    // The jumpers and the ports' note stay empty here, as the switch fields do in the two sections
    // below. Designated initialisers must keep the order in which SheetSection declares its
    // members.
    position = {.heading = headingOf(*form.PositionHighlight, positionChoice),
                .panel = sheetPanel(*form.PositionPanel),
                .switchName = dips.accessibleName(),
                .switchSetting = switchSettingsText(dips.binaryValueStr()),
                .switchValue = switchValue,
                .switchWords = u"Value %1. %2"_s.arg(dips.value()).arg(switchPlaces(dips)),
                .explanation = form.PositionPanel->lines().join(u'\n')};
    const QList<SheetJumper> modeJumpers = portJumpers(form, *form.ModePanel);
    mode = {.heading = headingOf(*form.ModeHighlight, modeChoice),
            .panel = sheetPanel(*form.ModePanel),
            .jumpers = modeJumpers,
            .portsNote = portsNote(modeJumpers, ports),
            .explanation = form.ModePanel->lines().join(u'\n')};
    const QList<SheetJumper> terminationJumpers = portJumpers(form, *form.LoadPanel);
    termination = {.heading = headingOf(*form.LoadHighlight0, terminationChoice),
                   .panel = sheetPanel(*form.LoadPanel),
                   .jumpers = terminationJumpers,
                   .portsNote = portsNote(terminationJumpers, ports),
                   .explanation = form.LoadPanel->lines().join(u'\n')};
}

QString SheetJumper::nameOn(const QString &port) const
{
    // replace() changes the string it is called on, so it works on a copy and the name keeps its
    // %1 for the next port.
    return QString(name).replace(u"%1"_s, port);
}

QString SheetJumper::inWords(const QStringList &ports) const
{
    // The range of ports goes in as if it were one port's name, so ports must not be empty.
    return nameOn(ports.first() + u'–' + ports.last()) + u": "_s + shunt;
}

QString SheetContent::table() const
{
    QList<QStringList> rows{{u"Setting"_s, u"State"_s, u"Label"_s}};
    for (const SheetChoice &choice : choices)
        rows << QStringList{choice.name, choice.value};
    // All of one port's jumpers come before the next port's: two jumpers on eight ports give 16
    // rows, A's two first. The position has no jumpers and gets the switch's row at the end.
    for (const SheetSection *section : {&mode, &termination}) {
        for (const QString &port : ports) {
            for (const SheetJumper &jumper : section->jumpers)
                rows << QStringList{jumper.nameOn(port), jumper.shunt, jumper.label};
        }
    }
    rows << QStringList{position.switchName, position.switchSetting, position.switchValue};
    return formatTable(rows);
}
