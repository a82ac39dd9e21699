#pragma once
// The mouse as the drawn controls and the highlights report it, written down as lines
// ("down left shift (2, 2)", "move none (5, 6)", "up left (3, 4)", "click"), and the gestures
// that every such control must report alike, as rows of a data-driven test.

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <functional>

using MouseGesture = std::function<void(QWidget *)>;
Q_DECLARE_METATYPE(MouseGesture)

inline QString mouseWords(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    QStringList words;
    if (buttons == Qt::NoButton)
        words << QStringLiteral("none");
    if (buttons & Qt::LeftButton)
        words << QStringLiteral("left");
    if (buttons & Qt::RightButton)
        words << QStringLiteral("right");
    if (buttons & Qt::MiddleButton)
        words << QStringLiteral("middle");
    if (modifiers & Qt::ShiftModifier)
        words << QStringLiteral("shift");
    if (modifiers & Qt::ControlModifier)
        words << QStringLiteral("ctrl");
    return words.join(QLatin1Char(' ')) + QStringLiteral(" (%1, %2)").arg(pos.x()).arg(pos.y());
}

// Writes every mouseDown, mouseMove and mouseUp of the control to the log, and "click" for
// clickedSignal when there is one.
template <typename Control, typename ClickSignal = std::nullptr_t>
void logMouse(Control *control, QStringList &log, ClickSignal clickedSignal = nullptr)
{
    QObject::connect(control, &Control::mouseDown, control,
                     [&log](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { log << QStringLiteral("down ") + mouseWords(b, m, p); });
    QObject::connect(control, &Control::mouseMove, control,
                     [&log](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) { log << QStringLiteral("move ") + mouseWords(b, m, p); });
    QObject::connect(control, &Control::mouseUp, control,
                     [&log](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { log << QStringLiteral("up ") + mouseWords(b, m, p); });
    if constexpr (!std::is_same_v<ClickSignal, std::nullptr_t>)
        QObject::connect(control, clickedSignal, control, [&log] { log << QStringLiteral("click"); });
}

// A move of the pointer to pos with the buttons held, delivered as the application delivers
// the pointer's moves: one with no button reaches only a control that tracks the mouse.
inline void moveMouse(QWidget *widget, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(widget, &move);
}

// The rows of a test with the columns "gesture" and "reports"; a control that clicks reports
// its click after the left button's release over it and before that release itself.
inline void addMouseGestureRows(bool clicks)
{
    QTest::addColumn<MouseGesture>("gesture");
    QTest::addColumn<QStringList>("reports");
    const QStringList click = clicks ? QStringList{QStringLiteral("click")} : QStringList{};
    QTest::newRow("left click") << MouseGesture([](QWidget *w) {
        QTest::mousePress(w, Qt::LeftButton, {}, {3, 4});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {3, 4});
    }) << QStringList{QStringLiteral("down left (3, 4)")} + click + QStringList{QStringLiteral("up left (3, 4)")};
    QTest::newRow("move with no button") << MouseGesture([](QWidget *w) { moveMouse(w, {5, 6}); })
                                         << QStringList{QStringLiteral("move none (5, 6)")};
    QTest::newRow("right drag with shift, released outside") << MouseGesture([](QWidget *w) {
        QTest::mousePress(w, Qt::RightButton, Qt::ShiftModifier, {2, 2});
        moveMouse(w, {6, 7}, Qt::RightButton, Qt::ShiftModifier);
        QTest::mouseRelease(w, Qt::RightButton, Qt::ShiftModifier, {-5, 5});
    }) << QStringList{QStringLiteral("down right shift (2, 2)"), QStringLiteral("move right shift (6, 7)"),
                      QStringLiteral("up right shift (-5, 5)")};
    QTest::newRow("left press released outside: no click") << MouseGesture([](QWidget *w) {
        QTest::mousePress(w, Qt::LeftButton, Qt::ControlModifier, {3, 4});
        QTest::mouseRelease(w, Qt::LeftButton, Qt::ControlModifier, {-5, 5});
    }) << QStringList{QStringLiteral("down left ctrl (3, 4)"), QStringLiteral("up left ctrl (-5, 5)")};
    QTest::newRow("double click: two presses") << MouseGesture([](QWidget *w) {
        QTest::mousePress(w, Qt::LeftButton, {}, {5, 5});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {5, 5});
        QTest::mouseDClick(w, Qt::LeftButton, {}, {5, 5});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {5, 5});
    }) << (QStringList{QStringLiteral("down left (5, 5)")} + click + QStringList{QStringLiteral("up left (5, 5)")}) +
              (QStringList{QStringLiteral("down left (5, 5)")} + click + QStringList{QStringLiteral("up left (5, 5)")});
}
