#include "RadioGroup.h"
#include "UserActions.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList Speeds{u"Slow"_s, u"Medium"_s, u"Fast"_s, u"Fastest"_s};

// A shown window holding one group of the four speeds.
struct ShownGroup
{
    QWidget window;
    RadioGroup *group = new RadioGroup(u" Speed "_s, Speeds, &window);

    explicit ShownGroup(int selected = -1)
    {
        QFont font(u"MS Sans Serif"_s);
        font.setPixelSize(11);
        window.setFont(font);
        window.resize(200, 140);
        group->setGeometry(10, 10, 105, 97);
        group->setItemIndex(selected);
        window.show();
    }
};

// The selection as the buttons show it.
QList<bool> checkMarks(RadioGroup &group)
{
    QList<bool> marks;
    for (const QRadioButton *button : group.findChildren<QRadioButton *>())
        marks << button->isChecked();
    return marks;
}

QList<bool> checkMarkAt(int index)
{
    QList<bool> marks(Speeds.size(), false);
    if (index >= 0)
        marks[index] = true;
    return marks;
}

} // namespace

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
        QVERIFY(frame.top() >= group.fontMetrics().height());
        QCOMPARE(buttons.first()->y(), frame.top());
        QCOMPARE(buttons.last()->geometry().bottom(), frame.bottom());
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect row = buttons[i]->geometry();
            QCOMPARE(buttons[i]->text(), Speeds[i]);
            QCOMPARE(row.left(), buttons[0]->x());
            QVERIFY2(frame.contains(row), qPrintable(Speeds[i]));
            if (i > 0)
                QCOMPARE(row.top(), buttons[i - 1]->geometry().bottom() + 1);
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
        connect(&group, &RadioGroup::indexChanged, &group, [&] { seen << group.itemIndex(); });
        group.setItemIndex(selected);
        QCOMPARE(group.itemIndex(), after);
        QCOMPARE(checkMarks(group), checkMarkAt(after));
        QCOMPARE(seen, QList<int>(reports, after)); // a report already sees the new index
    }

    void userClickReportsOnlyAChange_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("reports");
        QTest::newRow("an item, from none") << -1 << 0 << 1;
        QTest::newRow("another item") << 3 << 2 << 1;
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
        QSignalSpy changes(&group, &RadioGroup::indexChanged);
        shown.window.activateWindow();
        radioButton(group, 1)->setFocus();
        QTest::keyClick(radioButton(group, 1), Qt::Key_Down);
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(changes.size(), 1);
    }
};

QTEST_MAIN(TestRadioGroup)
#include "tst_RadioGroup.moc"
