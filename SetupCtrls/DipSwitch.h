#pragma once
// A bank of DIP switches seen from above: a black body with ON at one corner, one slot per
// switch, and in each slot a knob that sits at the ON end when its bit is set. It holds the
// setting as a number and as binary text and keeps the two in step; the mouse only reports
// itself.
//
// Assistive technology sees a button named "DIP switch" whose value is the number and whose
// description tells the number and each switch, on or off, numbered from the left end of the
// horizontal picture ("value 2: switch 1 on, switch 2 off"); its press action is a left-button
// press in the middle.

#include "OrientedControl.h"

#include <QColor>
#include <QFont>
#include <QString>

// Binary text for a bank of numSwitches switches: the "0" and "1" characters of text, everything
// else dropped, cut at the left or padded there with "0" to numSwitches characters; switches
// beyond the 32nd have no bit and always read "0". Empty when text holds no digit or the bank
// has no switch, which tells the bank to ignore the text.
QString normalisedBinaryText(QStringView text, int numSwitches);

// The number that binary text spells, most significant bit first; characters beyond the last
// 32 have no bit.
quint32 binaryTextValue(QStringView text);

// Each switch in words, from the bank's binary text: "switch 1 on, switch 2 off"; "no switches"
// for a bank of none.
QString switchSettingsText(QStringView binaryText);

// The value and each switch in words, from the bank's binary text: "value 2: switch 1 on,
// switch 2 off"; "value 0: no switches" for a bank of none.
QString switchesText(QStringView binaryText);

class TDipSwitch : public TOrientedControl
{
    Q_OBJECT
public:
    explicit TDipSwitch(QWidget *parent = nullptr);

    // Bit k belongs to the k-th switch from the right end of the horizontal picture.
    quint32 value() const { return FValue; }
    // Keeps only the bits the bank has switches for.
    void setValue(quint32 value);

    // Exactly numSwitches() characters, the leftmost switch first.
    QString binaryValueStr() const { return FBinaryValueStr; }
    // Taken through normalisedBinaryText(); judged by the number it spells.
    void setBinaryValueStr(const QString &text);

    quint8 numSwitches() const { return FNumSwitches; }
    // Fewer switches drop the high bits of the value; more keep it. A bank of none holds 0.
    void setNumSwitches(quint8 count);

    QColor switchColor() const { return FSwitchColor; }
    void setSwitchColor(const QColor &colour);

protected:
    void drawPicture(Canvas &canvas, QSize size) const override;

private:
    void store(quint32 value, const QString &text);

    quint32 FValue = 0;
    QString FBinaryValueStr;
    quint8 FNumSwitches = 3;
    QColor FSwitchColor = Qt::white;
    QFont FLabelFont;
};
