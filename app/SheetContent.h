#pragma once
// What the settings sheet shows, read from a main window once: the title and date, the
// photograph with its settings circles, the choices, and per section its heading, the panel to
// draw as its popup shows it, the jumpers in words and the panel's explanation. The page's
// layout (SheetPage) and the table read only this; a test may change a text to try a wording.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QWidget;
class TMainForm;

// The sheet's title, which the PDF and the print job also carry as their document's name.
inline const QString SheetTitle = QStringLiteral("KX8-SER Settings");

// A name and its value: "Protocol/Mode" and "4-Wire RS-485".
struct SheetChoice
{
    QString name;
    QString value;
};

// A settings circle's caption over the photograph; the circle in fractions of the photograph.
struct SheetCaption
{
    QString text;
    QRectF circle;
};

// A jumper named as the drawing beside it shows it ("Mode jumper G, row 1", "RX Term B"),
// where its shunt sits and the label beside those pins.
struct SheetJumper
{
    QString name;
    QString shunt;
    QString label;
    // Where it stands in its panel, which sets the height its words are written at.
    QRectF box;

    // "RX Term B: shunt on the upper pins".
    QString inWords() const;
};

// A panel's drawn controls (jumpers, switches, labels) as its popup shows them, in the panel's
// pixels; box is what they cover with some padding. Controls that stand partly outside the
// panel, which the popup clips, are drawn whole.
struct SheetPanel
{
    QList<const QWidget *> controls{};
    QRectF box{};
    QColor colour{};
};

struct SheetSection
{
    QString heading{};
    SheetPanel panel{};
    // Jumpers on one row, from left to right; rows from the top.
    QList<QList<SheetJumper>> jumperRows{};
    // Beside the drawing, in place of jumpers: the DIP switch's name, its value ("11") and its
    // switches in words.
    QString switchName{};
    QString switchValue{};
    QString switchWords{};
    QString explanation{};
};

struct SheetContent
{
    explicit SheetContent(const TMainForm &form, QDate day = QDate::currentDate());

    // The choices, every jumper and the DIP switch as a plain-text table, a line a row.
    QString table() const;

    QString title;
    QString date;
    QFont font;
    QImage photograph;
    // Height over width as the picture is, where the window stretches it square.
    qreal photographAspect;
    QList<SheetCaption> captions;
    QList<SheetChoice> choices;
    SheetSection position;
    SheetSection mode;
    SheetSection termination;
};
