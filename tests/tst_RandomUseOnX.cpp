// Random use of the real main window on an X screen with a window manager: the pointer really
// moves, the X server reports its crossings, windows stack and take the activation as they do
// for a user.
//
//   RANDOM_USE_SEED     the seed (a fixed one by default)
//   RANDOM_USE_ACTIONS  how many actions (5000 by default)
#include "Fonts.h"
#include "RandomUse.h"

#include <QTest>

using namespace RandomUse;

class TestRandomUseOnX : public QObject
{
    Q_OBJECT

private:
    // Whether the widget at the given point of the COM E-H circle (per mille of its box) becomes
    // the circle within ten seconds. Each answer is asked for once, so that a window coming and
    // going over the circle cannot fail the wait after it has seen the circle uncovered.
    static bool circleUncovered(const TMainForm &form, QPoint perMille)
    {
        const QPoint point = inBox(globalBox(form.COMHighlight1), perMille.x(), perMille.y());
        return QTest::qWaitFor([&] { return QApplication::widgetAt(point) == form.COMHighlight1; }, 10000);
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutes();
        dropPlatformLimitWarnings();
    }

    // Escape closes the popup while the pointer rests on its highlight, which gets no new enter
    // from the X server; a click there must then open the popup held, not leave its menu item
    // checked over a closed popup.
    void clickOnAHighlightWhosePopupClosedUnderThePointer()
    {
        TMainForm form;
        QVERIFY(startProgram(form));
        User user(form, Crossings::FromWindowSystem);
        const QString highlight = QStringLiteral("COMHighlight1");
        QVERIFY(user.perform({Verb::HelpCommand, {}, 0, 0, 3})); // the help window off the board
        // The help window's close box may lie over the circle's edge: the pointer leaves the
        // board first, so that pointing at the circle crosses into it.
        QCursor::setPos(1000, 750);
        QTRY_VERIFY(!form.COMHighlight1->lit());
        // The window manager may take a moment to take the help window's frame away: the pointer
        // goes to the circle once nothing lies over it.
        QVERIFY(circleUncovered(form, {500, 500}));
        QVERIFY(user.perform({Verb::Point, highlight, 500, 500, 0}));
        QTRY_VERIFY(form.COMHighlight1->popup() && form.COMHighlight1->popup()->isVisible());
        QVERIFY(user.perform({Verb::Escape, form.COMHighlight1->title(), 0, 0, 0}));
        QVERIFY(!form.COMHighlight1->popup()->isVisible());
        QCOMPARE(user.broken(), QString());
        // A loaded machine may take a while to take away what lay over the circle.
        QVERIFY(circleUncovered(form, {400, 400}));
        QVERIFY(user.perform({Verb::ClickHighlight, highlight, 400, 400, 0}));
        QCOMPARE(user.broken(), QString());
        QVERIFY(form.COMHighlight1->popup()->isVisible());
        QVERIFY(form.COMHighlight1->pinned());
    }

    void randomUseKeepsEveryRule()
    {
        const quint32 seed = environmentNumber("RANDOM_USE_SEED", 20240612);
        const int count = int(environmentNumber("RANDOM_USE_ACTIONS", 5000));
        qInfo("random use on X: seed %u, %d actions (RANDOM_USE_SEED, RANDOM_USE_ACTIONS)", seed, count);
        const RunResult result = run(seed, count, Crossings::FromWindowSystem);
        QStringList counts;
        for (auto it = result.counts.begin(); it != result.counts.end(); ++it)
            counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo("random use on X: %lld actions in %.1f s: %s", qlonglong(result.actions.size()),
              double(result.milliseconds) / 1000, qPrintable(counts.join(QStringLiteral(", "))));
        if (!result.failure.isEmpty()) // the report replays the run: only for a failure
            QFAIL(qPrintable(failureReport(seed, result, Crossings::FromWindowSystem)));
        QCOMPARE(result.actions.size(), count);
        // The X server's crossings reached the highlights: moves opened hover popups.
        QVERIFY(result.counts.value(QStringLiteral("pointer move, hover popup shown")) > 0);
        QVERIFY(result.counts.value(QStringLiteral("jumper left click")) > 0);
    }
};

QTEST_MAIN(TestRandomUseOnX)
#include "tst_RandomUseOnX.moc"
