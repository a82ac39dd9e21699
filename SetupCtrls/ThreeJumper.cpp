/*
 * Keeps the state of a three-pin jumper, paints it and lets the mouse and assistive technology
 * change it. A left click and the accessible press action both end in click(), which works out the
 * next state, hands it to setJumperState and then emits the signal. setJumperState refreshes the
 * spoken description and asks for a repaint. Painting works on the horizontal picture alone; in
 * this code the orientation affects only the words that say where the shunt is.
 */
#include "ThreeJumper.h"

#include "Canvas.h"
#include "RadioPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize BuiltSize(43, 18);

// Halves go to the even neighbour (the default rounding mode): 2.5 gives 2, 3.5 gives 4.
int roundHalfEven(double value)
{
    return static_cast<int>(std::lrint(value));
}

// The measures of the horizontal picture, all in pixels; pin 3 is centred at width - pin1X.
struct JumperMeasures
{
    int pin1X;
    int pinRadius;
    int middleX;
    int pinsY;
    int shuntReach; // beyond the middle pin's centre
};

// A 43 by 18 picture gives pin1X 41 / 4.5 = 9.1, so 9 + 1 = 10; middleX 21; pinsY 9; and
// shuntReach (21 - 10 + 2) / 2 = 6. The radius is the smaller of 16 / 4 = 4 and (10 - 1) / 3 = 3,
// so 3: the second limit keeps the pins small in a narrow picture.
JumperMeasures measuresFor(int width, int height)
{
    const int pin1X = roundHalfEven((width - 2) / 4.5) + 1;
    const int middleX = width / 2;
    return {
        .pin1X = pin1X,
        .pinRadius = std::min(roundHalfEven((height - 2) / 4.0), (pin1X - 1) / 3),
        .middleX = middleX,
        .pinsY = height / 2,
        .shuntReach = (middleX - pin1X + 2) / 2,
    };
}

// Clicks go open, left, right and back to open; without the open state, right goes straight to
// left.
TJumperState stateAfterClick(TJumperState state, bool allowOpen)
{
    switch (state) {
    case jsOpen:
        return jsLeft;
    case jsLeft:
        return jsRight;
    case jsRight:
        break;
    }
    return allowOpen ? jsOpen : jsLeft;
}

// At 43 pixels wide the left shunt spans 0 to 27 and the right one 15 to 43, so both cover the
// middle pin. An open jumper gets no shunt.
void drawShunt(Canvas &canvas, TJumperState state, QSize size, const JumperMeasures &m)
{
    if (state == jsLeft)
        canvas.rectangle(0, 0, m.middleX + m.shuntReach, size.height());
    else if (state == jsRight)
        canvas.rectangle(m.middleX - m.shuntReach, 0, size.width(), size.height());
}

void drawPins(Canvas &canvas, QSize size, const JumperMeasures &m)
{
    const int r = m.pinRadius;
    // At 43 pixels wide the centres are at 10, 21 and 33.
    for (const int x : {m.pin1X, m.middleX, size.width() - m.pin1X})
        canvas.ellipse(x - r, m.pinsY - r, x + r, m.pinsY + r);
}

// A jumper is a button to assistive technology; pressing it clicks it.
class TJumperAccessible : public QAccessibleWidget
{
public:
    explicit TJumperAccessible(TThreeJumper *jumper)
        : QAccessibleWidget(jumper, QAccessible::Button)
    {
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // A press from assistive technology doesn't arrive as a mouse event, which Qt withholds
        // from a disabled widget, so the check has to be made here.
        if (widget()->isEnabled())
            static_cast<TThreeJumper *>(widget())->click();
    }
};

QAccessibleInterface *jumperAccessible(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name first and then with those of its base classes, so a
    // class derived from the jumper is matched too.
    if (object && object->isWidgetType() && className == QLatin1String(TThreeJumper::staticMetaObject.className()))
        return new TJumperAccessible(static_cast<TThreeJumper *>(object));
    // Null lets Qt go on to other factories.
    return nullptr;
}

// Where the horizontal picture's left end lands on screen; the right end lands opposite.
QString leftEndPlace(TOrientationType orientation)
{
    switch (orientation) {
    case otDown:
        return u"right"_s;
    case otLeft: // a quarter turn counter-clockwise takes the left end down
        return u"lower"_s;
    case otRight:
        return u"upper"_s;
    case otUp:
        break;
    }
    return u"left"_s;
}

// Has to stay the opposite of leftEndPlace for each orientation, or the two shunt places would be
// described alike.
QString rightEndPlace(TOrientationType orientation)
{
    switch (orientation) {
    case otDown:
        return u"left"_s;
    case otLeft:
        return u"upper"_s;
    case otRight:
        return u"lower"_s;
    case otUp:
        break;
    }
    return u"right"_s;
}

} // namespace

// For example, jsLeft with otRight gives "shunt on the upper pins".
QString shuntPlaceText(TJumperState state, TOrientationType orientation)
{
    switch (state) {
    case jsLeft:
        return u"shunt on the %1 pins"_s.arg(leftEndPlace(orientation));
    case jsRight:
        return u"shunt on the %1 pins"_s.arg(rightEndPlace(orientation));
    case jsOpen:
        break;
    }
    return u"shunt removed"_s;
}

TThreeJumper::TThreeJumper(QWidget *parent)
    : TOrientedControl(BuiltSize, parent)
{
    // The static local installs the factory once, when the first jumper is built, however many
    // follow.
    static const bool accessibleInstalled = (QAccessible::installFactory(jumperAccessible), true);
    Q_UNUSED(accessibleInstalled);
    nameFromObjectName(objectName());
    connect(this, &QObject::objectNameChanged, this, &TThreeJumper::nameFromObjectName);
    // Needed here because the starting state doesn't pass through setJumperState, which would
    // return early for an equal state.
    describeState();
}

void TThreeJumper::setJumperState(TJumperState state)
{
    if (FJumperState == state || (state == jsOpen && !FAllowOpen))
        return;
    FJumperState = state;
    describeState();
    update();
}

void TThreeJumper::setAllowOpen(bool allow)
{
    if (FAllowOpen == allow)
        return;
    FAllowOpen = allow;
    if (!allow && FJumperState == jsOpen)
        setJumperState(jsLeft);
    update();
}

void TThreeJumper::setBaseColor(const QColor &colour)
{
    // An unchanged value costs no repaint; the setters below do the same.
    if (FBaseColor == colour)
        return;
    FBaseColor = colour;
    update();
}

void TThreeJumper::setPinColor(const QColor &colour)
{
    if (FPinColor == colour)
        return;
    FPinColor = colour;
    update();
}

void TThreeJumper::setJumperColor(const QColor &colour)
{
    if (FJumperColor == colour)
        return;
    FJumperColor = colour;
    update();
}

void TThreeJumper::setBorderStyle(TBorderStyle style)
{
    if (FBorderStyle == style)
        return;
    FBorderStyle = style;
    update();
}

void TThreeJumper::drawPicture(Canvas &canvas, QSize size) const
{
    // Painted from back to front: background, base, shunt, pins. The pins come last so that the
    // shunt doesn't hide them.
    const JumperMeasures m = measuresFor(size.width(), size.height());

    const QColor background = backgroundColour();
    canvas.setPen(background);
    canvas.setBrush(background);
    canvas.rectangle(0, 0, size.width(), size.height());

    const int corner = size.height() / 2;
    // Without a border the outline takes the base's own colour, so it disappears while the shape
    // keeps its size.
    canvas.setPen(FBorderStyle == bsSingle ? QColor(Qt::black) : FBaseColor);
    canvas.setBrush(FBaseColor);
    canvas.roundRect(1, 1, size.width() - 1, size.height() - 1, corner, corner);

    canvas.setPen(Qt::black);
    canvas.setBrush(FJumperColor);
    drawShunt(canvas, FJumperState, size, m);

    canvas.setNoPen();
    canvas.setBrush(FPinColor);
    drawPins(canvas, size, m);
}

void TThreeJumper::mousePressEvent(QMouseEvent *event)
{
    // Remembers that the press began on this jumper; the release needs it to tell a click.
    if (event->button() == Qt::LeftButton)
        FLeftButtonDown = true;
    TOrientedControl::mousePressEvent(event);
}

// The click comes before the release is reported, as for any control.
void TThreeJumper::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the jumper before letting go cancels the click.
    const bool isClick = event->button() == Qt::LeftButton && FLeftButtonDown
                         && rect().contains(event->position().toPoint());
    // Cleared even when the release is outside, and before click(), so that slots on clicked() run
    // with the press already over.
    if (event->button() == Qt::LeftButton)
        FLeftButtonDown = false;
    if (isClick)
        click();
    TOrientedControl::mouseReleaseEvent(event);
}

void TThreeJumper::click()
{
    // stateAfterClick offers jsOpen only where it is allowed, so setJumperState doesn't refuse the
    // step, and slots on clicked() see the new state.
    setJumperState(stateAfterClick(FJumperState, FAllowOpen));
    emit clicked();
}

// Inside an option panel the jumper sits on the panel's colour; a panel of a derived class
// does not count, as the board content only ever uses the panel itself. Elsewhere it sits on
// the button face of the active colour group, so that a disabled or inactive jumper keeps its
// picture.
QColor TThreeJumper::backgroundColour() const
{
    if (const QWidget *parent = parentWidget(); parent && parent->metaObject() == &TRadioPanel::staticMetaObject)
        return static_cast<const TRadioPanel *>(parent)->color();
    return palette().color(QPalette::Active, QPalette::Button);
}

void TThreeJumper::orientationChanged()
{
    // The same shunt lies at another place on screen after a turn, so the words change though the
    // state doesn't.
    describeState();
}

void TThreeJumper::describeState()
{
    setAccessibleDescription(shuntPlaceText(FJumperState, orientation()));
}

void TThreeJumper::nameFromObjectName(const QString &objectName)
{
    setAccessibleName(objectName.isEmpty() ? u"Jumper"_s : nameInWords(objectName));
}
