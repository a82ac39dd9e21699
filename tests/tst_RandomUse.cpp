// Random use of the real main window, offscreen: many user actions from a printed seed, every
// rule checked after each one; a failure reports the seed and a short list of actions that
// breaks the rule again on a fresh window.
//
//   RANDOM_USE_SEED     the seed (a fixed one by default)
//   RANDOM_USE_ACTIONS  how many actions (100000 by default)
#include "Fonts.h"
#include "RandomUse.h"

#include <QTest>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;
using namespace RandomUse;

namespace {

constexpr quint32 DefaultSeed = 20240611;
constexpr quint32 DefaultActions = 100000;

// What a long run must have done at least once, lest the checks only ever see part of the program.
const QStringList EveryKind{u"pointer move"_s,
                            u"highlight left click"_s,
                            u"highlight double click"_s,
                            u"jumper left click"_s,
                            u"jumper right click"_s,
                            u"jumper double click"_s,
                            u"switch left click"_s,
                            u"switch middle click"_s,
                            u"switch double click"_s,
                            u"mode item"_s,
                            u"termination item"_s,
                            u"position item"_s,
                            u"menu item, checked"_s,
                            u"menu item, unchecked"_s,
                            u"Previous"_s,
                            u"Next"_s,
                            u"Done"_s,
                            u"Escape"_s,
                            u"close box"_s,
                            HelpCommands[0],
                            HelpCommands[1],
                            HelpCommands[2],
                            u"Start"_s};

QString countsText(const QMap<QString, int> &counts)
{
    QStringList parts;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        parts << u"%1 %2"_s.arg(it.key()).arg(it.value());
    return parts.join(u", "_s);
}

} // namespace

class TestRandomUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutes();
        dropPlatformLimitWarnings();
    }

    void minimiserKeepsOnlyWhatTheFailureNeeds_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("needed"); // the failure needs these, in this order
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("the last action") << 100 << QList<int>{99} << QList<int>{99};
        QTest::newRow("one action in the middle") << 100 << QList<int>{37} << QList<int>{37};
        QTest::newRow("two actions far apart") << 1000 << QList<int>{3, 990} << QList<int>{3, 990};
        QTest::newRow("three actions, early ones first") << 257 << QList<int>{5, 6, 200} << QList<int>{5, 6, 200};
        QTest::newRow("a single action") << 1 << QList<int>{0} << QList<int>{0};
        QTest::newRow("every action") << 5 << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 1, 2, 3, 4};
    }

    void minimiserKeepsOnlyWhatTheFailureNeeds()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, needed);
        QFETCH(QList<int>, expected);
        QList<int> actions(length);
        std::iota(actions.begin(), actions.end(), 0);
        int tries = 0;
        // The failure shows once the needed actions have all been done in their order.
        const auto fails = [&](const QList<int> &list) {
            ++tries;
            qsizetype next = 0;
            for (const int action : list) {
                if (next < needed.size() && action == needed[next])
                    ++next;
            }
            return next == needed.size();
        };
        QCOMPARE(minimised<int>(actions, fails), expected);
        // Each try is a replay on a fresh window: they must grow with the actions the failure
        // needs and the logarithm of the run's length, not with the length itself.
        const int bound = 30 * int(needed.size()) * int(std::ceil(std::log2(length + 1)));
        QVERIFY2(tries <= bound, qPrintable(u"%1 tries, more than %2"_s.arg(tries).arg(bound)));
    }

    // The report's list of actions is only worth something if the same actions always end in
    // the same state.
    void aReplayReachesTheSameState()
    {
        const RunResult first = run(7, 400, Crossings::Sent);
        if (!first.failure.isEmpty())
            QFAIL(qPrintable(failureReport(7, first, Crossings::Sent)));
        QCOMPARE(first.actions.size(), 400);

        TMainForm form;
        QVERIFY(startProgram(form));
        User user(form, Crossings::Sent);
        for (const Action &action : first.actions)
            user.perform(action);
        QCOMPARE(user.snapshot(), first.snapshot);
        QCOMPARE(user.counts(), first.counts);
    }

    void randomUseKeepsEveryRule()
    {
        const quint32 seed = environmentNumber("RANDOM_USE_SEED", DefaultSeed);
        const int count = int(environmentNumber("RANDOM_USE_ACTIONS", DefaultActions));
        qInfo("random use: seed %u, %d actions (RANDOM_USE_SEED, RANDOM_USE_ACTIONS)", seed, count);
        const RunResult result = run(seed, count, Crossings::Sent);
        qInfo("random use: %lld actions in %.1f s: %s", qlonglong(result.actions.size()),
              double(result.milliseconds) / 1000, qPrintable(countsText(result.counts)));
        if (!result.failure.isEmpty()) // the report replays the run: only for a failure
            QFAIL(qPrintable(failureReport(seed, result, Crossings::Sent)));
        QCOMPARE(result.actions.size(), count);
        if (count >= 20000) {
            for (const QString &kind : EveryKind)
                QVERIFY2(result.counts.value(kind) > 0, qPrintable(u"never done: "_s + kind));
        }
    }
};

QTEST_MAIN(TestRandomUse)
#include "tst_RandomUse.moc"
