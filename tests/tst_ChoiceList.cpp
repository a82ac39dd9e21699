/*
 * Checks that ChoiceList raises changed when the user chooses, and stays silent when the program
 * sets items or the selection. Tests of the program side work on a bare list that is never shown.
 * Those that pick, press a key or open the popup take a ShownList and wait for its window to be
 * exposed before they touch the list.
 */
#include "ChoiceList.h"
#include "UserActions.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Indexes in the test rows count on these four entries: 3 is the last valid one and 4 the first
// past the end.
const QStringList Colours{u"Red"_s, u"Green"_s, u"Blue"_s, u"Black"_s};

// A shown window holding one list of the four colours, no colour selected.
struct ShownList
{
    QWidget window;
    // The window owns the list as its parent and deletes it. It must stay declared first, since
    // this initializer passes its address.
    ChoiceList *list = new ChoiceList(&window);

    explicit ShownList(int selected = -1)
    {
        window.resize(200, 60);
        list->setGeometry(10, 10, 121, 21);
        list->setItems(Colours);
        list->setCurrentIndex(selected);
        window.show();
    }
};

} // namespace

class TestChoiceList : public QObject
{
    Q_OBJECT

private slots:
    void startsPickOnlyWithNothingSelected()
    {
        ChoiceList list;
        QVERIFY(!list.isEditable());
        QCOMPARE(list.currentIndex(), -1);
        list.setItems(Colours);
        QCOMPARE(list.items(), Colours);
        QCOMPARE(list.currentIndex(), -1); // adding items does not select the first
    }

    void selectingByProgramRaisesNoChange_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("after");
        QTest::newRow("an item, from none") << -1 << 2 << 2;
        QTest::newRow("another item") << 2 << 0 << 0;
        QTest::newRow("the selected item") << 2 << 2 << 2;
        QTest::newRow("none") << 2 << -1 << -1;
        // Starting from 2 tells clearing from ignoring: a call that did nothing would leave 2, not
        // -1.
        QTest::newRow("an index past the end leaves none") << 2 << 4 << -1;
        QTest::newRow("a negative index leaves none") << 1 << -3 << -1;
    }

    void selectingByProgramRaisesNoChange()
    {
        QFETCH(int, before);
        QFETCH(int, selected);
        QFETCH(int, after);
        ChoiceList list;
        list.setItems(Colours);
        list.setCurrentIndex(before);
        QSignalSpy changes(&list, &ChoiceList::changed);
        list.setCurrentIndex(selected);
        QCOMPARE(list.currentIndex(), after);
        QCOMPARE(changes.size(), 0);
    }

    void replacingTheItemsClearsTheSelection()
    {
        ChoiceList list;
        list.setItems(Colours);
        list.setCurrentIndex(1);
        // One spy spans both the replacement and the later out-of-range selection, so the final
        // count of 0 covers the two.
        QSignalSpy changes(&list, &ChoiceList::changed);
        const QStringList shorter{u"Cyan"_s, u"Magenta"_s};
        list.setItems(shorter);
        QCOMPARE(list.items(), shorter);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.currentText(), QString());
        list.setCurrentIndex(3); // an index the old items had
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(changes.size(), 0);
    }

    void userChoiceRaisesChangeOnceWithTheNewSelection_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("picked");
        QTest::newRow("from none") << -1 << 3;
        QTest::newRow("another item") << 0 << 2;
        QTest::newRow("the selected item again") << 1 << 1;
    }

    void userChoiceRaisesChangeOnceWithTheNewSelection()
    {
        QFETCH(int, before);
        QFETCH(int, picked);
        ShownList shown(before);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        ChoiceList &list = *shown.list;
        QList<int> seen;
        // Reading the index inside the slot checks count and timing together. Going from 0 to 2
        // must give {2}: a signal sent before the update would give {0}, a doubled one {2, 2}.
        connect(&list, &ChoiceList::changed, &list, [&] { seen << list.currentIndex(); });
        QVERIFY(pickItem(list, picked));
        QCOMPARE(seen, QList<int>{picked});
    }

    void userKeyRaisesChange()
    {
        ShownList shown(1);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        ChoiceList &list = *shown.list;
        QSignalSpy changes(&list, &ChoiceList::changed);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentIndex(), 2);
        QCOMPARE(changes.size(), 1);
    }

    void openedListRowsHaveTheItemHeight_data()
    {
        QTest::addColumn<int>("itemHeight");
        QTest::newRow("13") << 13;
        QTest::newRow("20") << 20;
    }

    void openedListRowsHaveTheItemHeight()
    {
        QFETCH(int, itemHeight);
        ShownList shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        ChoiceList &list = *shown.list;
        // A height changed after the list was once opened applies at the next opening too.
        for (const int height : {itemHeight, itemHeight + 7}) {
            // For the row "13" the passes use 13 and then 20, so the second fails if the first
            // height sticks.
            list.setItemHeight(height);
            list.showPopup();
            const QAbstractItemView *view = list.view();
            // At height 13 the four rows must start at 0, 13, 26 and 39.
            for (int i = 0; i < Colours.size(); ++i)
                QCOMPARE(view->visualRect(view->model()->index(i, 0)).top(), i * height);
            // The tops prove only the spacing; a row shorter than its slot would pass the loop
            // above.
            QCOMPARE(view->visualRect(view->model()->index(0, 0)).height(), height);
            // Closed here so that the next pass opens the list anew with its own height.
            list.hidePopup();
        }
    }
};

QTEST_MAIN(TestChoiceList)
#include "tst_ChoiceList.moc"
