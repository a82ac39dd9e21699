/*
 * Keeps a bank of switches as one number and as a text of binary digits, draws it and describes it
 * to assistive technology. The leftmost digit is switch 1 and the highest bit. setValue turns its
 * number into text for setBinaryValueStr; accepted changes of value or length end in store, which
 * keeps number, text and description in step and asks for a repaint. Drawing takes the knob
 * positions from the number, so in a bank longer than 32 the extra switches at the left show as
 * off.
 */
#include "DipSwitch.h"

#include "Canvas.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize BuiltSize(53, 43);
constexpr int ValueBits = 32;
// The slots start below the ON label and end this far above the bottom edge.
constexpr int SlotTop = 13;
constexpr int SlotBottomMargin = 3;
constexpr QColor SlotColour(128, 128, 128);

bool bitIsSet(quint32 value, int bit)
{
    // The bound comes first because shifting a 32-bit value by 32 or more is undefined.
    return bit < ValueBits && (value >> bit & 1u) != 0;
}

// Digits cut or padded at the left to the bank's length; those without a bit read "0".
QString fittedBinaryText(QString digits, int numSwitches)
{
    // Cutting and padding both work at the left, so the low bits keep their place: for four
    // switches "10110" becomes "0110" and "11" becomes "0011".
    if (digits.size() > numSwitches)
        digits.remove(0, digits.size() - numSwitches);
    digits.prepend(QString(numSwitches - digits.size(), u'0'));
    // Runs only for banks longer than 32: with 40 switches the first 8 digits are forced to 0.
    for (int i = 0; i < numSwitches - ValueBits; ++i)
        digits[i] = u'0';
    return digits;
}

QString binaryText(quint32 value, int numSwitches)
{
    QString text(numSwitches, u'0');
    for (int i = 0; i < numSwitches; ++i) {
        if (bitIsSet(value, numSwitches - 1 - i))
            text[i] = u'1';
    }
    return text;
}

// The measures of the horizontal picture, in pixels, for a bank of at least one switch.
struct SwitchMeasures
{
    int slotWidth;
    int gap;
    int knobLength;

    int slotLeft(int i) const { return gap + 1 + i * (slotWidth + gap); }
};

SwitchMeasures measuresFor(QSize size, int numSwitches)
{
    // Dividing by one more than the count leaves width for the gaps; the count itself must not be
    // 0. At 53 by 43 with 8 switches a slot is 50 / 9 = 5 wide, the gap (50 - 40) / 8 = 1 and the
    // knob 13 * 85 / 100 = 11 long.
    const int slotWidth = (size.width() - 3) / (numSwitches + 1);
    const int halfSlot = (size.height() - 16) / 2;
    return {
        .slotWidth = slotWidth,
        .gap = (size.width() - 3 - numSwitches * slotWidth) / numSwitches,
        .knobLength = halfSlot * 85 / 100,
    };
}

// A button to assistive technology, with the bank's number as its value; the value is only read.
class TDipSwitchAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TDipSwitchAccessible(TDipSwitch *bank)
        : QAccessibleWidget(bank, QAccessible::Button)
    {
    }

    TDipSwitch *bank() const { return static_cast<TDipSwitch *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast selects the value interface's part of the object, whose address can differ from
        // that of the whole.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (bank()->isEnabled())
            emit bank()->mouseDown(Qt::LeftButton, Qt::NoModifier, bank()->rect().center());
    }

    QVariant currentValue() const override { return bank()->value(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override
    {
        // A full 32 bits is handled apart, as a shift by 32 is undefined; 8 switches give 255 and
        // none give 0.
        const int bits = std::min<int>(bank()->numSwitches(), ValueBits);
        return bits == ValueBits ? ~0u : (1u << bits) - 1;
    }
    QVariant minimumValue() const override { return 0u; }
    QVariant minimumStepSize() const override { return 1u; }
};

QAccessibleInterface *dipSwitchAccessible(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && className == QLatin1String(TDipSwitch::staticMetaObject.className()))
        return new TDipSwitchAccessible(static_cast<TDipSwitch *>(object));
    return nullptr;
}

} // namespace

QString switchSettingsText(QStringView binaryText)
{
    if (binaryText.isEmpty())
        return u"no switches"_s;
    QStringList switches;
    for (qsizetype i = 0; i < binaryText.size(); ++i)
        switches << u"switch %1 %2"_s.arg(i + 1).arg(binaryText[i] == u'1' ? u"on"_s : u"off"_s);
    return switches.join(u", "_s);
}

QString switchesText(QStringView binaryText)
{
    return u"value %1: %2"_s.arg(binaryTextValue(binaryText)).arg(switchSettingsText(binaryText));
}

QString normalisedBinaryText(QStringView text, int numSwitches)
{
    QString digits;
    for (const QChar c : text) {
        if (c == u'0' || c == u'1')
            digits.append(c);
    }
    // A text without digits gives an empty result, which setBinaryValueStr ignores; "1x0" for four
    // switches gives "0010".
    if (digits.isEmpty())
        return {};
    return fittedBinaryText(digits, numSwitches);
}

quint32 binaryTextValue(QStringView text)
{
    quint32 value = 0;
    const qsizetype length = text.size();
    for (qsizetype k = 0; k < length; ++k) {
        const qsizetype bit = length - 1 - k;
        if (text[k] == u'1' && bit < ValueBits)
            value |= 1u << bit;
    }
    return value;
}

TDipSwitch::TDipSwitch(QWidget *parent)
    : TOrientedControl(BuiltSize, parent)
    , FLabelFont(u"MS Sans Serif"_s)
{
    // A static is initialised once, so the factory is installed once however many banks are made.
    static const bool accessibleInstalled = (QAccessible::installFactory(dipSwitchAccessible), true);
    Q_UNUSED(accessibleInstalled);
    // 8 points on the 96 dots per inch screen the layout was made for, drawn in whole pixels
    // as the layout's bitmap font is.
    FLabelFont.setPixelSize(11);
    FLabelFont.setStyleStrategy(QFont::NoAntialias);
    setAccessibleName(u"DIP switch"_s);
    store(0, binaryText(0, FNumSwitches));
}

void TDipSwitch::setValue(quint32 value)
{
    if (FValue == value)
        return;
    // Bits above the bank's length are cut off on the way: 255 on four switches is stored as 15.
    setBinaryValueStr(binaryText(value, FNumSwitches));
}

void TDipSwitch::setBinaryValueStr(const QString &text)
{
    const QString normalised = normalisedBinaryText(text, FNumSwitches);
    if (normalised.isEmpty())
        return;
    const quint32 value = binaryTextValue(normalised);
    // Fitted texts of one length with equal values are the same text, so stopping here loses
    // nothing.
    if (value == FValue)
        return;
    store(value, normalised);
}

void TDipSwitch::setNumSwitches(quint8 count)
{
    if (FNumSwitches == count)
        return;
    FNumSwitches = count;
    // Shortening drops switches at the left and can change the value: "0110" cut to two is "10",
    // so 6 becomes 2. Lengthening adds switches that are off and keeps the value.
    const QString text = fittedBinaryText(FBinaryValueStr, count);
    store(binaryTextValue(text), text);
}

void TDipSwitch::setSwitchColor(const QColor &colour)
{
    if (FSwitchColor == colour)
        return;
    FSwitchColor = colour;
    update();
}

void TDipSwitch::store(quint32 value, const QString &text)
{
    const bool valueChanged = FValue != value;
    FValue = value;
    FBinaryValueStr = text;
    setAccessibleDescription(switchesText(text));
    // The new value and description are in place before the event, since a listener may read them
    // back at once.
    if (valueChanged) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void TDipSwitch::drawPicture(Canvas &canvas, QSize size) const
{
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::black);
    canvas.rectangle(0, 0, size.width(), size.height());

    canvas.setFont(FLabelFont);
    canvas.setFontColour(Qt::white);
    canvas.textOut(0, 0, u"ON"_s);

    // A bank of no switches has no slots to share the width among.
    if (FNumSwitches == 0)
        return;
    const SwitchMeasures m = measuresFor(size, FNumSwitches);
    const int slotBottom = size.height() - SlotBottomMargin;
    canvas.setBrush(SlotColour);
    for (int i = 0; i < FNumSwitches; ++i)
        canvas.rectangle(m.slotLeft(i), SlotTop, m.slotLeft(i) + m.slotWidth, slotBottom);

    canvas.setBrush(FSwitchColor);
    for (int i = 0; i < FNumSwitches; ++i) {
        const int left = m.slotLeft(i);
        // On puts the knob at the ON end, off at the bottom: at 43 high with a knob of 11 it spans
        // 13 to 24 or 29 to 40.
        if (bitIsSet(FValue, FNumSwitches - 1 - i))
            canvas.rectangle(left, SlotTop, left + m.slotWidth, SlotTop + m.knobLength);
        else
            canvas.rectangle(left, slotBottom - m.knobLength, left + m.slotWidth, slotBottom);
    }
}
