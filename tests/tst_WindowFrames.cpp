// The program's windows under a real window manager, whose frames, title bars and minimise
// buttons the offscreen screen does not have. Runs under more than one window manager: no
// frame size is assumed. The pointer moves step by step along a path, as a hand moves it.
#include "Fonts.h"
#include "HighlightMenuItem.h"
#include "PCIForm.h"
#include "RandomUse.h"
#include "SupporterFixture.h"
#include "WindowGeometry.h"
#include "XServerReports.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// How long a check waits for the window manager and the X server to show a state: as long as a
// busy machine may need.
constexpr int ServerWaitMs = 20000;

// Moves the pointer to target in steps of at most step pixels, pausing after each.
void movePointerTo(QPoint target, int step = 6, int pauseMs = 3)
{
    const QPoint start = QCursor::pos();
    const QPoint delta = target - start;
    const int steps = std::max(1, (std::max(std::abs(delta.x()), std::abs(delta.y())) + step - 1) / step);
    for (int i = 1; i <= steps; ++i) {
        QCursor::setPos(start + QPoint(delta.x() * i / steps, delta.y() * i / steps));
        // The hand's pace: a busy machine that stretches the pause only slows the hand down,
        // which every path here allows.
        QTest::qWait(pauseMs);
    }
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(u"xdotool"_s, arguments) == 0;
}

QString windowId(QWidget *window)
{
    return QString::number(window->winId());
}

// A property of the window as the X server holds it, as xprop prints it.
QString windowProperty(QWidget *window, const QString &name)
{
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-id"_s, windowId(window), name});
    xprop.waitForFinished();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// What the X server says of the window, as xwininfo prints it.
QString windowInfo(QWidget *window)
{
    QProcess xwininfo;
    xwininfo.start(u"xwininfo"_s, {u"-id"_s, windowId(window)});
    xwininfo.waitForFinished();
    return QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
}

// Where the X server has the window's client area now: it follows a move by the window manager
// at once, where Qt may hear of it only when the move is over.
QRect clientOnServer(QWidget *window)
{
    const QString text = windowInfo(window);
    const auto value = [&text](const QString &label) {
        const QRegularExpressionMatch match = QRegularExpression(label + u":\\s+(-?\\d+)"_s).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return {value(u"Absolute upper-left X"_s), value(u"Absolute upper-left Y"_s), value(u"Width"_s),
            value(u"Height"_s)};
}

// The frame as the window manager has set it on the window (_NET_FRAME_EXTENTS); none while it
// has not.
QMargins frameOnServer(QWidget *window)
{
    const QRegularExpressionMatch match = QRegularExpression(u"= (\\d+), (\\d+), (\\d+), (\\d+)"_s)
                                              .match(windowProperty(window, u"_NET_FRAME_EXTENTS"_s));
    if (!match.hasMatch())
        return {};
    // Left, right, top, bottom.
    return {match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
            match.captured(4).toInt()};
}

// The window manager lets no window move, its frames stay where they are, until this goes out of
// scope.
class WindowManagerStopped
{
public:
    WindowManagerStopped()
        : m_pid(qEnvironmentVariableIntValue("SETTINGS_WM_PID"))
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~WindowManagerStopped()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }
    bool stopped() const { return m_pid > 0; }

private:
    pid_t m_pid;
};

// The outer size as the window manager has it: the client area with the frame it told.
QSize outerOnServer(QWidget *window)
{
    const QMargins frame = frameOnServer(window);
    return clientOnServer(window).size().grownBy(frame);
}

// The window manager keeps the window minimised (_NET_WM_STATE_HIDDEN).
bool minimised(QWidget *window)
{
    return windowProperty(window, u"_NET_WM_STATE"_s).contains(u"_NET_WM_STATE_HIDDEN"_s);
}

// The X server shows the window: it and the frame it stands in are mapped.
bool onScreen(QWidget *window)
{
    return windowInfo(window).contains(u"Map State: IsViewable"_s);
}

// The popup has looked twice more where the pointer is while following it on its frame, or has
// closed: whatever it makes of the pointer's place now is done, however busy the machine.
[[nodiscard]] bool pointerLookedAt(QWidget *popup)
{
    const auto *watch = WindowGeometry::of(*popup).findChild<QTimer *>();
    if (!watch)
        return false;
    QSignalSpy looks(watch, &QTimer::timeout);
    return QTest::qWaitFor([&] { return looks.count() >= 2 || !popup->isVisible(); }, ServerWaitMs);
}

// The frame is on the screen and the window manager has told its size.
bool framed(QWidget *window)
{
    return QTest::qWaitForWindowExposed(window, ServerWaitMs) && QTest::qWaitFor([window] {
               return !WindowGeometry::of(*window).frameExtents().isNull();
           }, ServerWaitMs);
}

// Sets the frame a window manager announces for the window, as it does when it frames the
// window or changes its decoration, without moving or resizing it. False when the server refused.
[[nodiscard]] bool announceFrame(QWidget *window, QMargins frame)
{
    const xserver::Connection connection = xserver::openConnection();
    // Left, right, top, bottom.
    const uint32_t extents[] = {uint32_t(frame.left()), uint32_t(frame.right()), uint32_t(frame.top()),
                                uint32_t(frame.bottom())};
    const xcb_void_cookie_t change = xcb_change_property_checked(
        connection.get(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
        xserver::atom(connection.get(), "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4, extents);
    // Waited for: the server drops what a client that has gone left unread.
    return !xserver::owned(xcb_request_check(connection.get(), change));
}

THighlightMenuItem *menuItem(TMainForm &form, const QString &menu, const QString &title)
{
    for (QAction *top : form.menuBar()->actions())
        if (top->text() == menu && top->menu())
            for (QAction *item : top->menu()->actions())
                if (item->text() == title)
                    return qobject_cast<THighlightMenuItem *>(item);
    return nullptr;
}

// What the help window's Start button sends.
void startTour(TMainForm &form)
{
    form.SetSup->helpForm()->StartButton->click();
}

} // namespace

class TestWindowFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutes();
        RandomUse::dropPlatformLimitWarnings();
    }

    // Into the popup from its circle, then out over its title bar or a frame edge: the popup
    // stays while the pointer is on its frame and closes once the pointer is past it.
    void transientPopupClosesWhenThePointerLeavesItsFrame_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("up over the title bar") << u"title"_s << 6 << 3;
        QTest::newRow("slowly out through the left edge") << u"left"_s << 1 << 15;
        QTest::newRow("fast out through the right edge") << u"right"_s << 12 << 1;
    }

    void transientPopupClosesWhenThePointerLeavesItsFrame()
    {
        QFETCH(QString, way);
        QFETCH(int, step);
        QFETCH(int, pauseMs);
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        form.SetSup->helpForm()->hide();
        TBoardHighlight *mode = form.ModeHighlight;
        movePointerTo(mode->mapToGlobal(mode->rect().center()));
        QTRY_VERIFY(mode->popup() && mode->popup()->isVisible());
        TPopupForm *popup = mode->popup();
        QVERIFY(framed(popup));

        const QRect client = popup->geometry(), outer = popup->frameGeometry();
        // The popup stands apart from its circle: a quick flick of the hand, whose first
        // reported place is inside the popup, then on in small steps.
        movePointerTo(client.center() + QPoint(0, client.height() / 4), 1000);
        movePointerTo(client.center());
        QTRY_VERIFY(popup->closeOnLeave());
        QPoint onFrame, past;
        if (way == u"title"_s) {
            onFrame = {client.center().x(), (outer.top() + client.top()) / 2};
            past = {onFrame.x(), outer.top() - 40};
        } else if (way == u"left"_s) {
            onFrame = {outer.left(), client.center().y()};
            past = {outer.left() - 30, client.center().y()};
        } else {
            onFrame = {outer.right(), client.center().y()};
            past = {outer.right() + 40, client.center().y()};
        }
        movePointerTo(onFrame, step, pauseMs);
        QVERIFY(pointerLookedAt(popup));
        QVERIFY2(popup->isVisible(), "the popup closed while the pointer was on its frame");
        QVERIFY(mode->lit());
        movePointerTo(past, step, pauseMs);
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!mode->lit());
        QVERIFY(!popup->closeOnLeave());
    }

    // A transient popup dragged by its title bar, in small steps and in jumps, goes with the
    // pointer, which never leaves it: it stays open throughout, also where the window manager
    // has yet to catch up with the pointer, and after the drag; leaving it then closes it.
    void transientPopupStaysOpenWhileDraggedByItsTitleBar_data()
    {
        QTest::addColumn<QPoint>("from"); // the frame's top-left corner before the drag
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("windowManagerLags");
        QTest::newRow("up in small steps") << QPoint(380, 400) << QPoint(0, -250) << 3 << 4 << false;
        QTest::newRow("up fast") << QPoint(380, 400) << QPoint(0, -250) << 60 << 25 << false;
        QTest::newRow("down in small steps") << QPoint(380, 100) << QPoint(0, 250) << 4 << 4 << false;
        QTest::newRow("down fast") << QPoint(380, 100) << QPoint(0, 250) << 80 << 25 << false;
        QTest::newRow("left in small steps") << QPoint(600, 300) << QPoint(-300, 0) << 4 << 4 << false;
        QTest::newRow("right fast") << QPoint(200, 300) << QPoint(300, 0) << 70 << 25 << false;
        QTest::newRow("up, the window manager held up") << QPoint(380, 400) << QPoint(0, -250) << 60 << 1 << true;
    }

    void transientPopupStaysOpenWhileDraggedByItsTitleBar()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, drag);
        QFETCH(int, step);
        QFETCH(int, pauseMs);
        QFETCH(bool, windowManagerLags);
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        form.SetSup->helpForm()->hide();
        // A popup smaller than the drags, which take the pointer past where its frame was.
        TBoardHighlight *ports = form.COMHighlight0;
        movePointerTo(ports->mapToGlobal(ports->rect().center()));
        QTRY_VERIFY(ports->popup() && ports->popup()->isVisible());
        TPopupForm *popup = ports->popup();
        QVERIFY(framed(popup));
        popup->move(from);
        QTRY_COMPARE(popup->frameGeometry().topLeft(), from);
        QTRY_COMPARE_WITH_TIMEOUT(clientOnServer(popup).topLeft(), popup->geometry().topLeft(), ServerWaitMs);
        // In with a flick of the hand, its first reported place inside the popup.
        movePointerTo(popup->geometry().center(), 1000);
        QTRY_VERIFY(popup->closeOnLeave());
        const QRect client = popup->geometry(), outer = popup->frameGeometry();
        const QPoint onTitle(client.center().x(), (outer.top() + client.top()) / 2);
        movePointerTo(onTitle);
        QTRY_VERIFY(!popup->geometry().contains(QCursor::pos()));

        QVERIFY(xdotool({u"mousedown"_s, u"1"_s}));
        const auto buttonUp = qScopeGuard([] { xdotool({u"mouseup"_s, u"1"_s}); });
        // The window manager takes up the drag once the pointer has moved past its threshold.
        const QPoint direction(drag.x() > 0 ? 1 : (drag.x() < 0 ? -1 : 0), drag.y() > 0 ? 1 : (drag.y() < 0 ? -1 : 0));
        movePointerTo(onTitle + direction * 16, 1, pauseMs);
        QTRY_VERIFY_WITH_TIMEOUT(clientOnServer(popup).topLeft() != client.topLeft(), ServerWaitMs);
        const QPoint started = clientOnServer(popup).topLeft() - client.topLeft();
        const QPoint target = onTitle + started + drag;
        if (windowManagerLags) {
            WindowManagerStopped held;
            if (!held.stopped())
                QSKIP("the window manager's process is not known here");
            const QPoint frameBefore = clientOnServer(popup).topLeft();
            QCursor::setPos(QCursor::pos() + direction * step);
            QCOMPARE(clientOnServer(popup).topLeft(), frameBefore);
            WindowGeometry::of(*popup).followPointerOnFrame();
            QVERIFY2(popup->isVisible(), "the popup closed while its window manager was behind the pointer");
        }
        while (QCursor::pos() != target) {
            const QPoint left = target - QCursor::pos();
            QCursor::setPos(QCursor::pos() + QPoint(std::clamp(left.x(), -step, step), std::clamp(left.y(), -step, step)));
            // The hand's pace, as in movePointerTo.
            QTest::qWait(pauseMs);
            QVERIFY2(popup->isVisible(), qPrintable(u"closed with the pointer at %1, %2"_s.arg(QCursor::pos().x()).arg(QCursor::pos().y())));
        }
        // Once the window manager has the frame where the pointer took it, the popup looks at
        // the pointer again at once rather than at its next round.
        QTRY_COMPARE_WITH_TIMEOUT(clientOnServer(popup).topLeft(), client.topLeft() + started + drag, ServerWaitMs);
        WindowGeometry::of(*popup).followPointerOnFrame();
        QVERIFY2(popup->isVisible(), "the popup closed at the end of the drag");

        QVERIFY(xdotool({u"mouseup"_s, u"1"_s}));
        QTRY_COMPARE(popup->frameGeometry().topLeft(), outer.topLeft() + started + drag);
        WindowGeometry::of(*popup).followPointerOnFrame();
        QVERIFY2(popup->isVisible(), "the popup closed when the drag ended");
        QVERIFY(popup->closeOnLeave());
        movePointerTo(QCursor::pos() - QPoint(0, client.top() - outer.top() + 40));
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!ports->lit());
    }

    // Straight from the circle onto the title bar of its popup, lying over the circle's edge,
    // never through the popup's client area; along the title bar and away. The popup is small
    // enough for its frame to stay on the screen where it is put, as some window managers keep it.
    void pointerFromTheCircleOntoTheTitleBarAndAway()
    {
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        form.SetSup->helpForm()->hide();
        TBoardHighlight *ports = form.COMHighlight0;
        const QPoint circle = ports->mapToGlobal(ports->rect().center());
        movePointerTo(circle);
        QTRY_VERIFY(ports->popup() && ports->popup()->isVisible());
        TPopupForm *popup = ports->popup();
        QVERIFY(framed(popup));
        const int titleHeight = popup->geometry().top() - popup->frameGeometry().top();
        popup->move(circle + QPoint(5, -titleHeight / 2));
        const QPoint onTitle = circle + QPoint(20, 0);
        QTRY_VERIFY_WITH_TIMEOUT(clientOnServer(popup).marginsAdded(frameOnServer(popup)).contains(circle + QPoint(8, 0))
                                     && !clientOnServer(popup).contains(onTitle),
                                 ServerWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(clientOnServer(popup).topLeft(), popup->geometry().topLeft(), ServerWaitMs);

        movePointerTo(onTitle, 2, 5);
        QTRY_VERIFY(popup->closeOnLeave());
        QVERIFY(pointerLookedAt(popup));
        QVERIFY(popup->isVisible());
        const int pastCircle = ports->mapToGlobal(ports->rect().topRight()).x() + 30;
        movePointerTo({pastCircle, circle.y()}, 3, 3);
        QVERIFY(popup->isVisible());
        movePointerTo({pastCircle, popup->frameGeometry().top() - 40}, 3, 3);
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!ports->lit());
    }

    // The window manager is asked for 100 x 100: the held popup keeps the size it opened at.
    void heldPopupIsNeverSmallerThanItOpened()
    {
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        menuItem(form, u"&Settings"_s, u"Protocol/&Mode"_s)->trigger();
        TPopupForm *popup = form.ModeHighlight->popup();
        QVERIFY(popup && framed(popup));
        QTRY_VERIFY(form.ModeHighlight->pinned());
        const QSize first = popup->size();
        const int memoHeight = popup->StatusMemo->height();
        QCOMPARE(first, form.ModePanel->size() + QSize(0, memoHeight + 51));
        QVERIFY(xdotool({u"windowsize"_s, windowId(popup), u"100"_s, u"100"_s}));
        QVERIFY(xserver::windowManagerIsDone(ServerWaitMs));
        QCOMPARE(clientOnServer(popup).size(), first);
        QCOMPARE(popup->size(), first);
        QCOMPARE(popup->StatusMemo->height(), memoHeight);
        QVERIFY(xdotool({u"windowsize"_s, windowId(popup), QString::number(first.width() + 40),
                         QString::number(first.height() + 30)}));
        QTRY_COMPARE(popup->size(), first + QSize(40, 30));
        QCOMPARE(popup->StatusMemo->height(), memoHeight + 30);
    }

    // A popup minimised through the window manager, read off the screen as the window manager
    // and the X server have it. Openbox minimises a window together with the window it belongs
    // to: the main window goes too, and only the window list (or a taskbar) brings the two back.
    // Other window managers minimise the popup alone, and it comes back whichever way it is
    // asked for from the main window, a click on its circle made with the real pointer.
    void minimisedPopupComesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the window list") << u"list"_s;
        QTest::newRow("click on its circle") << u"click"_s;
        QTest::newRow("its menu item") << u"menu"_s;
        QTest::newRow("Next in the popup before it") << u"next"_s;
        QTest::newRow("the guided tour") << u"tour"_s;
    }

    void minimisedPopupComesBack()
    {
        QFETCH(QString, how);
        const bool mainWindowGoesToo = qEnvironmentVariable("SETTINGS_WM", u"openbox"_s) == u"openbox"_s;
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        TBoardHighlight *target = how == u"tour"_s ? form.PositionHighlight : form.ModeHighlight;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        TPopupForm *popup = target->popup();
        QVERIFY(popup && framed(popup));
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(popup), ServerWaitMs);
        QVERIFY(xdotool({u"windowminimize"_s, u"--sync"_s, windowId(popup)}));
        QTRY_VERIFY_WITH_TIMEOUT(minimised(popup), ServerWaitMs);
        QVERIFY(!onScreen(popup));
        QCOMPARE(minimised(&form), mainWindowGoesToo);
        QCOMPARE(onScreen(&form), !mainWindowGoesToo);
        if (mainWindowGoesToo && how != u"list"_s)
            QSKIP("the main window was minimised with its popup: nothing on it can be reached");

        if (how == u"list"_s) {
            // What a window list or a taskbar does with the window chosen.
            QVERIFY(xdotool({u"windowactivate"_s, windowId(popup)}));
        } else if (how == u"click"_s) {
            QCursor::setPos(target->mapToGlobal(target->rect().center()));
            QTRY_VERIFY(target->underMouse());
            QVERIFY(xdotool({u"click"_s, u"1"_s}));
        } else if (how == u"menu"_s) {
            // A held popup's item is checked: choosing it closes the popup, choosing it again
            // shows it.
            THighlightMenuItem *item = menuItem(form, u"&Settings"_s, u"Protocol/&Mode"_s);
            item->trigger();
            if (!item->isChecked())
                item->trigger();
        } else if (how == u"next"_s) {
            QTest::mouseClick(form.PositionHighlight, Qt::LeftButton, {}, form.PositionHighlight->rect().center());
            QTRY_VERIFY(form.PositionHighlight->popup() && form.PositionHighlight->popup()->isVisible());
            form.PositionHighlight->popup()->NextButton->click();
        } else {
            startTour(form);
        }
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(popup), ServerWaitMs);
        QVERIFY(!minimised(popup));
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(&form), ServerWaitMs);
        QVERIFY(!minimised(&form));
        QVERIFY(popup->isVisible());
    }

    // A popup with an option panel: its client area is the panel with the memo, buttons and
    // status bar under it, the memo 1 px under the panel; the window at least 194 x 122 with its
    // frame, counting the frame the window manager tells (no wider where the panel is narrower).
    // -1 leaves a side to the layout.
    void popupWithAPanelCountsItsFrameForTheLeastSize_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<QSize>("client");
        QTest::newRow("Load: a panel 137 wide") << u"LoadHighlight0"_s << 194 << QSize(-1, -1);
        QTest::newRow("Serial Ports A-D: a panel 9 high") << u"COMHighlight0"_s << -1 << QSize(273, 118);
        QTest::newRow("Serial Ports E-H: a panel 9 high") << u"COMHighlight1"_s << -1 << QSize(273, 118);
    }

    void popupWithAPanelCountsItsFrameForTheLeastSize()
    {
        QFETCH(QString, highlight);
        QFETCH(int, outerWidth);
        QFETCH(QSize, client);
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        auto *circle = form.findChild<TBoardHighlight *>(highlight);
        QVERIFY(circle);
        QTest::mouseClick(circle, Qt::LeftButton, {}, circle->rect().center());
        TPopupForm *popup = circle->popup();
        QVERIFY(popup && framed(popup));
        QTRY_VERIFY_WITH_TIMEOUT(!frameOnServer(popup).isNull(), ServerWaitMs);
        if (outerWidth > 0)
            QTRY_COMPARE_WITH_TIMEOUT(outerOnServer(popup).width(), outerWidth, ServerWaitMs);
        if (client.width() > 0)
            QTRY_COMPARE_WITH_TIMEOUT(clientOnServer(popup).size(), client, ServerWaitMs);
        QCOMPARE(popup->size(), clientOnServer(popup).size());
        const QSize outer = outerOnServer(popup);
        QVERIFY2(outer.width() >= 194 && outer.height() >= 122, qPrintable(u"%1 x %2"_s.arg(outer.width()).arg(outer.height())));
        const QWidget *panel = popup->findChild<TRadioPanel *>();
        QVERIFY(panel);
        QCOMPARE(popup->StatusMemo->geometry().top(), panel->geometry().bottom() + 2);
    }

    // Centred over the main window by outer sizes, frames included, the first time it shows: it
    // comes onto the screen there and stays.
    void helpWindowFirstShowsCentredByItsFrame()
    {
        GeometryOnServer onServer(u"HelpForm"_s);
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        QWidget *help = form.SetSup->helpForm();
        QVERIFY(framed(help));
        QTRY_VERIFY(framed(&form));
        const QRect main = form.frameGeometry();
        const QSize outer = help->frameGeometry().size();
        const QPoint centred(std::max(0, (main.width() - outer.width()) / 2 + main.left()),
                             std::max(0, (main.height() - outer.height()) / 2 + main.top()));
        QTRY_COMPARE(help->frameGeometry().topLeft(), centred);
        QVERIFY(onServer.windowManagerIsDone(ServerWaitMs));
        QCOMPARE(onServer.places().join(u"; "_s), u"%1, %2"_s.arg(centred.x()).arg(centred.y()));
    }

    // A frame the window manager announces once the window is on the screen reaches the window's
    // outer geometry and the program's sizes, though the window does not move: a busy window
    // manager may set it only after the window's last move.
    void frameAnnouncedLaterReachesTheWindow()
    {
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        QWidget *help = form.SetSup->helpForm();
        QVERIFY(framed(help));
        // Held up once it has dealt with the window's placing, the window manager cannot set its
        // own frame back.
        QVERIFY(xserver::windowManagerIsDone(ServerWaitMs));
        const WindowManagerStopped stopped;
        if (!stopped.stopped())
            QSKIP("the window manager's process is not known");
        const QMargins announced = WindowGeometry::of(*help).frameExtents() + QMargins(3, 4, 5, 6);
        QVERIFY(announceFrame(help, announced));
        QTRY_COMPARE_WITH_TIMEOUT(help->frameGeometry(), help->geometry().marginsAdded(announced), ServerWaitMs);
        QCOMPARE(WindowGeometry::of(*help).frameExtents(), announced);
    }

    // Restored from maximised, the main window fills the work area, frame included.
    void restoredMainWindowFillsTheWorkArea()
    {
        TMainForm form;
        QVERIFY(RandomUse::startProgram(form));
        QVERIFY(framed(&form));
        QVERIFY(form.isMaximized());
        form.showNormal();
        // Maximised, the frame fills the work area too: the checks wait until the window manager
        // has restored the window and the program has heard of it.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isMaximized() && !windowProperty(&form, u"_NET_WM_STATE"_s).contains(u"MAXIMIZED"_s),
                                 ServerWaitMs);
        QVERIFY(xserver::windowManagerIsDone(ServerWaitMs));
        const QRect workArea = WindowGeometry::workArea(form);
        QTRY_COMPARE_WITH_TIMEOUT(clientOnServer(&form).marginsAdded(frameOnServer(&form)), workArea, ServerWaitMs);
        QTRY_COMPARE(form.frameGeometry(), workArea);
    }

    // A popup without an option panel is 194 x 141 with its frame, as the window manager has it,
    // its memo 58 high.
    void popupWithoutAPanelIsItsOuterSize()
    {
        QWidget board;
        board.setGeometry(100, 50, 700, 500);
        auto *image = new TBoardImage(&board);
        image->setAutoSize(false);
        image->setGeometry(50, 50, 200, 200);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        image->setStretch(true);
        image->setPicture(picture);
        auto *highlight = new TBoardHighlight(image);
        highlight->setGeometry(20, 20, 65, 65);
        highlight->setTitle(u"Alone"_s);
        QCursor::setPos(1000, 750);
        board.show();
        QVERIFY(framed(&board));
        highlight->MouseEnter(0);
        TPopupForm *popup = highlight->popup();
        QVERIFY(popup && framed(popup));
        QTRY_COMPARE(popup->frameGeometry().size(), QSize(194, 141));
        QTRY_COMPARE_WITH_TIMEOUT(outerOnServer(popup), QSize(194, 141), ServerWaitMs);
        QCOMPARE(popup->StatusMemo->height(), 58);
        QCOMPARE(popup->PopupStatus->geometry().bottom(), popup->height() - 1);
        QCOMPARE(popup->minimumSize(), popup->size());
    }

    // The installed-cards window comes onto the screen at the outer size of a new window,
    // 320 x 240, and is then fitted to its memo and Close button: the X server gives it these
    // two sizes, in this order, and no other.
    void installedCardsWindowIsANewWindowsOuterSizeThenFitted()
    {
        GeometryOnServer onServer(u"PCIForm"_s);
        Program program;
        program.supporter->OnGetCardString = [](QObject *, int) { return u"one"_s; };
        QVERIFY(program.start());
        TPCIForm *cards = program.supporter->pciForm();
        QVERIFY(cards && framed(cards));
        QTRY_COMPARE_WITH_TIMEOUT(clientOnServer(cards).size(), QSize(305, 122), ServerWaitMs);
        const QSize fitted = QSize(305, 122).grownBy(frameOnServer(cards));
        QVERIFY(onServer.windowManagerIsDone(ServerWaitMs));
        QCOMPARE(onServer.sizes().join(u"; "_s), u"320 x 240; %1 x %2"_s.arg(fitted.width()).arg(fitted.height()));
    }

    // The installed-cards window stands where the window manager places new windows, at the
    // outer size of a new window; the Close button is placed for that outer width.
    void installedCardsWindowIsPlacedByTheWindowManager()
    {
        Program program;
        program.supporter->OnGetCardString = [](QObject *, int) { return u"one"_s; };
        QVERIFY(program.start());
        TPCIForm *cards = program.supporter->pciForm();
        QVERIFY(cards && framed(cards));
        QCOMPARE(cards->CloseButton->geometry(), QRect(115, 97, 73, 25));
        QCOMPARE(cards->size(), QSize(305, 122));
        QVERIFY(!cards->testAttribute(Qt::WA_Moved));
        const QString hints = windowProperty(cards, u"WM_NORMAL_HINTS"_s);
        QVERIFY2(hints.contains(u"WM_NORMAL_HINTS"_s), qPrintable(hints));
        QVERIFY2(!hints.contains(u"specified location"_s), qPrintable(hints));
    }
};

QTEST_MAIN(TestWindowFrames)
#include "tst_WindowFrames.moc"
