#pragma once
// What the settings sheet shows, read from a main window once: the title and date, the
// configuration file and the board's free texts, the photograph with its settings circles, the choices, and per section its heading, the panel to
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

// A jumper that every port carries, set alike on every port: its name on the board with %1 for
// the port's letter ("Mode jumper %1, row 1", "RX Term %1"), the ports the drawing beside it
// shows it on, where its shunt sits and the label beside those pins.
struct SheetJumper
{
    QString name;
    QStringList drawnOn;
    QString shunt;
    QString label;
    // Where the drawing shows it first, which sets the height its words are written at.
    QRectF box;

    // Its name on one port: "RX Term C".
    QString nameOn(const QString &port) const;
    // On every port at once: "RX Term A–H: shunt on the upper pins".
    QString inWords(const QStringList &ports) const;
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
    // The jumpers of one port, from the top of the drawing.
    QList<SheetJumper> jumpers{};
    // That the drawing stands for every port: "The drawing shows ports G and H. Set every port,
    // A to H, the same way."
    QString portsNote{};
    // Beside the drawing, in place of jumpers: the DIP switch's name, each switch in words
    // ("switch 1 on, switch 2 off"), its value ("value 2") and the words under them, which tell
    // the value and where switch 1 and the ON end are as drawn.
    QString switchName{};
    QString switchSetting{};
    QString switchValue{};
    QString switchWords{};
    QString explanation{};
};

struct SheetContent
{
    explicit SheetContent(const TMainForm &form, QDate day = QDate::currentDate());

    // The choices, every port's jumpers in the board's order of ports, and the DIP switch as a
    // plain-text table, a line a row.
    QString table() const;

    QString title;
    QString date;
    QFont font;
    QImage photograph;
    // Height over width as the picture is, where the window stretches it square.
    qreal photographAspect;
    QList<SheetCaption> captions;
    QList<SheetChoice> choices;
    // What tells this board from others, those given: the configuration file's name, the
    // board's label, site and note.
    QList<SheetChoice> details;
    // The board's ports, A to H: each carries the jumpers the drawings show for some of them.
    QStringList ports;
    SheetSection position;
    SheetSection mode;
    SheetSection termination;
};
