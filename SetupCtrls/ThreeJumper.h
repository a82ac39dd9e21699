#pragma once
// A three-pin jumper block seen from above: a base, three pins in a row and a shunt that
// bridges pin 1 and the middle pin, the middle pin and pin 3, or nothing. A click moves the
// shunt on.
//
// Assistive technology sees a button named by the object name in words ("Mode jumper A0"; just
// "Jumper" while it has none), described by where the shunt is on screen for the orientation
// ("shunt on the upper pins", "shunt on the left pins", "shunt removed"), whose press action
// clicks it.

#include "OrientedControl.h"

#include <QColor>
#include <QString>

// Where the shunt is as seen on screen, for assistive technology: "shunt removed", or "shunt on
// the upper pins" and so on, following the way the orientation turns the picture.
QString shuntPlaceText(TJumperState state, TOrientationType orientation);

class TThreeJumper : public TOrientedControl
{
    Q_OBJECT
public:
    explicit TThreeJumper(QWidget *parent = nullptr);

    TJumperState jumperState() const { return FJumperState; }
    // jsOpen is refused while allowOpen() is false. Never emits clicked().
    void setJumperState(TJumperState state);

    bool allowOpen() const { return FAllowOpen; }
    // Turning it off moves an open jumper to jsLeft, without clicked().
    void setAllowOpen(bool allow);

    QColor baseColor() const { return FBaseColor; }
    void setBaseColor(const QColor &colour);
    QColor pinColor() const { return FPinColor; }
    void setPinColor(const QColor &colour);
    QColor jumperColor() const { return FJumperColor; }
    void setJumperColor(const QColor &colour);
    TBorderStyle borderStyle() const { return FBorderStyle; }
    void setBorderStyle(TBorderStyle style);

    // Moves the shunt on as a user's click does, then emits clicked().
    void click();

signals:
    // A user's click (left button pressed and released over the jumper), emitted after the
    // click has moved the state on and before mouseUp().
    void clicked();

protected:
    void drawPicture(Canvas &canvas, QSize size) const override;
    void orientationChanged() override;
    // A double click's second press counts as a press: the default handler passes it here.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor backgroundColour() const;
    void describeState();
    void nameFromObjectName(const QString &objectName);

    TJumperState FJumperState = jsOpen;
    QColor FBaseColor{128, 128, 128};
    QColor FJumperColor{128, 0, 0};
    QColor FPinColor{255, 255, 0};
    TBorderStyle FBorderStyle = bsSingle;
    bool FAllowOpen = true;
    bool FLeftButtonDown = false;
};
