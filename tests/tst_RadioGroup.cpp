/*
 * Tests a radio group from three sides at once: the index it returns, the indexChanged signal it
 * sends, and the check marks and focus of its buttons. ShownGroup puts a group in a visible
 * window, and GroupBetweenButtons adds a push button on either side so that Tab has somewhere to
 * come from and go to. Both select the starting item while they are being built, before a test
 * connects to the signal, so only changes made by the test itself are counted. Index -1 stands for
 * no selection throughout.
 */
#include "RadioGroup.h"
#include "UserActions.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Valid indexes are 0 to 3, and 4 is the first one past the end. The data rows below use these
// numbers directly, so adding or removing a speed means going through them too.
const QStringList Speeds{u"Slow"_s, u"Medium"_s, u"Fast"_s, u"Fastest"_s};

// A shown window holding one group of the four speeds.
struct ShownGroup
{
    // Declared before the group because the group's initialiser takes its address. As the parent
    // it also deletes the group, which is why nothing here does so.
    QWidget window;
    RadioGroup *group = new RadioGroup(u" Speed "_s, Speeds, &window);

    explicit ShownGroup(int selected = -1)
    {
        // Children inherit the window's font. A size in pixels, not points, keeps the text height
        // independent of the screen's resolution, and the layout test needs four rows of text to
        // fit a group 97 pixels high.
        QFont font(u"MS Sans Serif"_s);
        font.setPixelSize(11);
        window.setFont(font);
        window.resize(200, 140);
        group->setGeometry(10, 10, 105, 97);
        // With the default of -1 this leaves the group with nothing selected.
        group->setItemIndex(selected);
        window.show();
    }
};

// The selection as the buttons show it.
QList<bool> checkMarks(RadioGroup &group)
{
    QList<bool> marks;
    // findChildren returns direct children in the order of the parent's child list, so a mark's
    // position in the result is taken as the item's index.
    for (const QRadioButton *button : group.findChildren<QRadioButton *>())
        marks << button->isChecked();
    return marks;
}

// The marks expected for a selection: index 2 gives false, false, true, false, and -1 gives four
// times false. An index past the end would write outside the list, so callers pass the index the
// group should end up with, not the one requested.
QList<bool> checkMarkAt(int index)
{
    QList<bool> marks(Speeds.size(), false);
    if (index >= 0)
        marks[index] = true;
    return marks;
}

// A shown, active window with a button before the group and one after it in the tab order.
struct GroupBetweenButtons : ShownGroup
{
    QPushButton *before = new QPushButton(u"Before"_s, &window);
    QPushButton *after = new QPushButton(u"After"_s, &window);

    explicit GroupBetweenButtons(int selected)
        : ShownGroup(selected)
    {
        before->setGeometry(120, 10, 70, 25);
        after->setGeometry(120, 50, 70, 25);
        // Each call places its second widget right after its first, so the chain is built from
        // front to back: before, items 0 to 3, after.
        QWidget::setTabOrder(before, radioButton(*group, 0));
        for (int i = 1; i < Speeds.size(); ++i)
            QWidget::setTabOrder(radioButton(*group, i - 1), radioButton(*group, i));
        QWidget::setTabOrder(radioButton(*group, int(Speeds.size()) - 1), after);
        // The base constructor has already shown the window, and children added to a visible
        // window stay hidden until shown themselves. Tab would pass over a hidden button.
        before->show();
        after->show();
    }

    // Keyboard focus depends on the window being active, which the window system grants some time
    // after the request. Returns false if that doesn't happen before the timeout, so tests check
    // it before sending keys.
    bool ready()
    {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot without that ending then runs once per row, building its widgets anew each time.
class TestRadioGroup : public QObject
{
    Q_OBJECT

private slots:
    void startsWithCaptionItemsInOneColumnAndNoneSelected()
    {
        ShownGroup shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        RadioGroup &group = *shown.group;
        QCOMPARE(group.title(), u" Speed "_s);
        QCOMPARE(group.geometry(), QRect(10, 10, 105, 97));
        QCOMPARE(group.itemIndex(), -1);
        QCOMPARE(group.items(), Speeds);
        QCOMPARE(checkMarks(group), checkMarkAt(-1));

        // One column filling the frame under the caption, rows within a pixel of each other.
        const QList<QRadioButton *> buttons = group.findChildren<QRadioButton *>();
        QCOMPARE(buttons.size(), Speeds.size());
        const QRect frame = group.contentsRect();
        // The area inside the frame starts at least one text line down, which leaves room for the
        // caption.
        QVERIFY(frame.top() >= group.fontMetrics().height());
        QCOMPARE(buttons.first()->y(), frame.top());
        QCOMPARE(buttons.first()->x(), frame.left() + 5); // in from the frame's left side
        QCOMPARE(buttons.last()->geometry().bottom(), frame.bottom());
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect row = buttons[i]->geometry();
            QCOMPARE(buttons[i]->text(), Speeds[i]);
            QCOMPARE(row.left(), buttons[0]->x());
            QVERIFY2(frame.contains(row), qPrintable(Speeds[i]));
            // QRect's bottom() is the last pixel row inside the rectangle, so the next button
            // starts one below it: neither gap nor overlap.
            if (i > 0)
                QCOMPARE(row.top(), buttons[i - 1]->geometry().bottom() + 1);
            // The height of the frame need not divide by four. An area 82 pixels high, for
            // example, has to be shared out as rows of 20 and 21.
            QVERIFY(qAbs(row.height() - buttons[0]->height()) <= 1);
            // The text fits.
            QVERIFY(row.height() >= buttons[i]->fontMetrics().height());
            QVERIFY(row.width() >= buttons[i]->sizeHint().width());
        }
    }

    void selectingByProgramReportsEveryChange_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("reports");
        QTest::newRow("an item, from none") << -1 << 3 << 3 << 1;
        QTest::newRow("another item") << 1 << 2 << 2 << 1;
        QTest::newRow("the selected item") << 1 << 1 << 1 << 0;
        QTest::newRow("none") << 1 << -1 << -1 << 1;
        // Starting from 2, the invalid index clears the selection instead of being ignored, and as
        // 2 to -1 is a change it is reported once.
        QTest::newRow("an index past the end selects none") << 2 << 4 << -1 << 1;
        QTest::newRow("none, from none") << -1 << -1 << -1 << 0;
    }

    void selectingByProgramReportsEveryChange()
    {
        QFETCH(int, before);
        QFETCH(int, selected);
        QFETCH(int, after);
        QFETCH(int, reports);
        RadioGroup group(u" Speed "_s, Speeds);
        group.setItemIndex(before);
        QList<int> seen;
        // Connected after the starting index is set, so that step leaves no entry. The index is
        // read inside the handler, which shows that the group has updated it before it sends the
        // signal.
        connect(&group, &RadioGroup::indexChanged, &group, [&] { seen << group.itemIndex(); });
        group.setItemIndex(selected);
        QCOMPARE(group.itemIndex(), after);
        QCOMPARE(checkMarks(group), checkMarkAt(after));
        // The list holds the final index as many times as there should be reports: {3} for the
        // first row, and an empty list where nothing changes.
        QCOMPARE(seen, QList<int>(reports, after)); // a report already sees the new index
    }

    void userClickReportsOnlyAChange_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("reports");
        QTest::newRow("an item, from none") << -1 << 0 << 1;
        QTest::newRow("another item") << 3 << 2 << 1;
        // A click on the item already selected must neither clear it nor send a signal.
        QTest::newRow("the selected item") << 2 << 2 << 0;
    }

    void userClickReportsOnlyAChange()
    {
        QFETCH(int, before);
        QFETCH(int, clicked);
        QFETCH(int, reports);
        ShownGroup shown(before);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        RadioGroup &group = *shown.group;
        QSignalSpy changes(&group, &RadioGroup::indexChanged);
        clickItem(group, clicked);
        QCOMPARE(group.itemIndex(), clicked);
        QCOMPARE(checkMarks(group), checkMarkAt(clicked));
        QCOMPARE(changes.size(), reports);
    }

    void arrowKeyMovesTheSelectionAndReportsIt()
    {
        ShownGroup shown(1);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        RadioGroup &group = *shown.group;
        // The spy is in place before the button gets the focus, so the single report counted at
        // the end also shows that taking the focus reports nothing.
        QSignalSpy changes(&group, &RadioGroup::indexChanged);
        shown.window.activateWindow();
        radioButton(group, 1)->setFocus();
        QTest::keyClick(radioButton(group, 1), Qt::Key_Down);
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(changes.size(), 1);
    }

    // The group is one stop in the tab order, at the selected button.
    void tabLandsOnTheSelectedButton_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("stop");
        QTest::newRow("none selected: the first") << -1 << 0;
        QTest::newRow("the first selected") << 0 << 0;
        QTest::newRow("the last selected") << 3 << 3;
        QTest::newRow("one in the middle selected") << 1 << 1;
    }

    void tabLandsOnTheSelectedButton()
    {
        QFETCH(int, selected);
        QFETCH(int, stop);
        GroupBetweenButtons shown(selected);
        QVERIFY(shown.ready());
        QSignalSpy changes(shown.group, &RadioGroup::indexChanged);
        shown.before->setFocus();
        QTest::keyClick(shown.before, Qt::Key_Tab);
        QCOMPARE(shown.window.focusWidget(), radioButton(*shown.group, stop));
        QTest::keyClick(shown.window.focusWidget(), Qt::Key_Tab);
        QCOMPARE(shown.window.focusWidget(), shown.after);
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab. Going
        // backwards must reach the same button as going forwards, not simply the last one.
        QTest::keyClick(shown.after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(shown.window.focusWidget(), radioButton(*shown.group, stop));
        QCOMPARE(changes.size(), 0);
        // With nothing selected, Tab focuses the first button but must not check it: the index is
        // still -1 after the round trip.
        QCOMPARE(shown.group->itemIndex(), selected);
    }

    // Tab follows a selection the program makes too.
    void tabFollowsTheSelection()
    {
        GroupBetweenButtons shown(3);
        QVERIFY(shown.ready());
        // The group starts at 3 and is moved to 2, so a tab stop fixed when the group was built
        // would be found out.
        shown.group->setItemIndex(2);
        shown.before->setFocus();
        QTest::keyClick(shown.before, Qt::Key_Tab);
        QCOMPARE(shown.window.focusWidget(), radioButton(*shown.group, 2));
    }

    void arrowKeysChooseAsTheyMove_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("indexes"); // after each key
        QTest::newRow("down twice") << 1 << QList<int>{Qt::Key_Down, Qt::Key_Down} << QList<int>{2, 3};
        QTest::newRow("up") << 3 << QList<int>{Qt::Key_Up} << QList<int>{2};
        QTest::newRow("right and left as down and up")
            << 1 << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left} << QList<int>{2, 1, 0};
        QTest::newRow("down from the last goes round to the first") << 3 << QList<int>{Qt::Key_Down} << QList<int>{0};
        QTest::newRow("up from the first goes round to the last") << 0 << QList<int>{Qt::Key_Up} << QList<int>{3};
        // Tab has focused button 0 without checking it. Down moves on from the focus, so the first
        // item selected is 1, not 0.
        QTest::newRow("none selected: down from the first") << -1 << QList<int>{Qt::Key_Down} << QList<int>{1};
    }

    void arrowKeysChooseAsTheyMove()
    {
        QFETCH(int, selected);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, indexes);
        GroupBetweenButtons shown(selected);
        QVERIFY(shown.ready());
        QList<int> reported;
        connect(shown.group, &RadioGroup::indexChanged, shown.group, [&] { reported << shown.group->itemIndex(); });
        shown.before->setFocus();
        QTest::keyClick(shown.before, Qt::Key_Tab);
        QList<int> focused;
        for (const int key : keys) {
            // The key goes to whichever button has the focus now, since the previous key may have
            // moved it. The table holds keys as plain integers, hence the cast.
            QTest::keyClick(shown.window.focusWidget(), Qt::Key(key));
            // Gives -1 if the focus has left the group, which matches none of the expected
            // indexes.
            focused << int(shown.group->findChildren<QRadioButton *>().indexOf(shown.window.focusWidget()));
        }
        // Comparing whole lists requires exactly one report per key, in order, and the next check
        // requires the focus to have moved in step with the selection.
        QCOMPARE(reported, indexes);
        QCOMPARE(focused, indexes);
        QCOMPARE(checkMarks(*shown.group), checkMarkAt(indexes.last()));
    }

    void arrowKeysPassOverADisabledButton()
    {
        GroupBetweenButtons shown(1);
        QVERIFY(shown.ready());
        // Item 2 lies between the start and the target, so one press of Down has to go from 1 to
        // 3.
        radioButton(*shown.group, 2)->setEnabled(false);
        radioButton(*shown.group, 1)->setFocus();
        QTest::keyClick(radioButton(*shown.group, 1), Qt::Key_Down);
        QCOMPARE(shown.group->itemIndex(), 3);
        QCOMPARE(shown.window.focusWidget(), radioButton(*shown.group, 3));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated meta-object code has to be
// included after it, or the program won't link.
QTEST_MAIN(TestRadioGroup)
#include "tst_RadioGroup.moc"
