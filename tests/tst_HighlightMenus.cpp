/*
 * Drives board highlights, their popups and the menu items made for them in a main window that is
 * really shown. A test typically adds highlights to a Window, calls show(), and then acts through
 * menu items, popup buttons or direct calls of the mouse handlers. It reads back whether popups
 * are visible and pinned and which items are checked, because these have to agree whichever way a
 * popup was opened or closed. The pointer is moved aside at several points, since its real
 * position could otherwise affect the popups.
 */
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "HighlightNames.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "StartTourEvent.h"

#include <QAccessible>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A main window with "&File" and "&Help" menus and a board image that names the menu bar.
struct Window
{
    // Must stay ahead of image: members are initialised in this order, and the image's parent
    // widget is created with &form as its own parent. The form also owns that widget, so the image
    // and its highlights go away with it.
    QMainWindow form;
    TBoardImage *image;

    Window()
        : image(new TBoardImage(new QWidget(&form)))
    {
        // The main window sizes its central widget itself, so the image is placed inside a plain
        // widget instead of being the central one.
        form.setCentralWidget(image->parentWidget());
        form.menuBar()->addMenu(u"&File"_s)->addAction(u"&Exit"_s);
        form.menuBar()->addMenu(u"&Help"_s);
        form.resize(800, 600);
        image->setAutoSize(false);
        image->setGeometry(195, 133, 400, 400);
        image->setMenu(form.menuBar());
    }

    // Call this before show(), which waits for the highlights it finds on the image. Without a
    // panel the highlight has no radio panel until a test sets one.
    TBoardHighlight *add(const QString &title, THighlightType type = htSettings, bool withPanel = true)
    {
        auto *highlight = new TBoardHighlight(image);
        // The new highlight already counts among the children. If the image has no other children,
        // the first one lands at x = 50 and the second at 90, so boxes 30 wide don't overlap.
        highlight->setGeometry(10 + 40 * int(image->children().size()), 10, 30, 30);
        highlight->setTitle(title);
        highlight->setHighlightType(type);
        if (withPanel) {
            auto *panel = new TRadioPanel(image->parentWidget());
            panel->setGeometry(500, 20, 200, 100);
            highlight->setRadioPanel(panel);
        }
        return highlight;
    }

    // Returns true once the window is exposed and the highlights have a look to draw, false if
    // either wait times out. The pointer is moved first, because one resting on a highlight could
    // open a popup before the test does.
    bool show()
    {
        QCursor::setPos(1000, 10);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        const auto highlights = image->findChildren<TBoardHighlight *>();
        return QTest::qWaitFor([&] {
            return std::all_of(highlights.begin(), highlights.end(),
                               [](const TBoardHighlight *h) { return !h->currentLook().isNull(); });
        });
    }

    // The menu bar as "caption (name)" lines, items indented.
    QStringList menus() const
    {
        QStringList lines;
        // Relies on the menu bar holding only menus: an action without one would have a null
        // menu() here.
        for (const QAction *top : form.menuBar()->actions()) {
            lines << top->text() + u" ("_s + top->menu()->objectName() + u")"_s;
            for (const QAction *item : top->menu()->actions())
                lines << u"  "_s + item->text() + u" ("_s + item->objectName() + u")"_s;
        }
        return lines;
    }

    // Compares captions as written, "&" included, so "Load" does not find "&Load". Returns the
    // first match, or null if the menu or the item is absent.
    QAction *item(const QString &menuCaption, const QString &itemCaption) const
    {
        for (const QAction *top : form.menuBar()->actions())
            if (top->text() == menuCaption)
                for (QAction *item : top->menu()->actions())
                    if (item->text() == itemCaption)
                        return item;
        return nullptr;
    }
};

// False both for a highlight that has no popup and for one whose popup exists but is hidden.
bool shown(const TBoardHighlight *highlight)
{
    return highlight->popup() && highlight->popup()->isVisible();
}

} // namespace

class TestHighlightMenus : public QObject
{
    Q_OBJECT

private slots:
    // Characters that can't stand in an identifier are dropped, and digits are dropped too until a
    // letter or underscore has come. So "2-wire Mode" loses "2", "-" and the space, "_a b_1" keeps
    // its 1, and "12-3" leaves nothing.
    void nameText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("slash and ampersand") << u"Protocol/&Mode"_s << u"ProtocolMode"_s;
        QTest::newRow("leading ampersand") << u"&Load"_s << u"Load"_s;
        QTest::newRow("spaces and dash") << u"Serial Ports A-D"_s << u"SerialPortsAD"_s;
        QTest::newRow("identifier already") << u"Position"_s << u"Position"_s;
        QTest::newRow("leading digit dropped") << u"2-wire Mode"_s << u"wireMode"_s;
        QTest::newRow("underscore kept") << u"_a b_1"_s << u"_ab_1"_s;
        QTest::newRow("no letter at all") << u"12-3"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void nameText()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(MakeNameText(title), name);
        TBoardHighlight highlight;
        highlight.setTitle(title);
        QCOMPARE(highlight.nameText(), name);
        // The caption loses only the "&" and keeps other punctuation: "Protocol/&Mode" becomes
        // "Protocol/Mode" here but "ProtocolMode" as a name.
        QCOMPARE(highlight.captionText(), QString(title).remove(u'&'));
    }

    void theBoardsMenus()
    {
        Window window;
        window.add(u"Protocol/&Mode"_s);
        window.add(u"&Load"_s);
        window.add(u"Serial Ports A-D"_s, htOptions);
        // Same title and type as the earlier highlight, so the two share one item: the expected
        // list has Load1 but no Load2.
        TBoardHighlight *secondLoad = window.add(u"&Load"_s, htSettings, false);
        window.add(u"Position"_s);
        window.add(u"Serial Ports E-H"_s, htOptions);
        QVERIFY(window.show());
        // Items are grouped by type and, within a type, keep the order in which the highlights
        // were added. The Options highlights were added among the Settings ones, yet the menus
        // come out separate.
        QCOMPARE(window.menus(), QStringList({u"&File ()"_s, u"  &Exit ()"_s, u"&Settings (Settings1)"_s,
                                              u"  Protocol/&Mode (ProtocolMode1)"_s, u"  &Load (Load1)"_s,
                                              u"  Position (Position1)"_s, u"&Options (Options1)"_s,
                                              u"  Serial Ports A-D (SerialPortsAD1)"_s,
                                              u"  Serial Ports E-H (SerialPortsEH1)"_s, u"&Help ()"_s}));
        Q_UNUSED(secondLoad);
    }

    // The types are added as Options, Calibration, Settings and expected the other way round, so
    // the order comes from the type and not from adding. The second Settings highlight brings no
    // second menu.
    void typeMenusGoBeforeTheRightItem()
    {
        Window window;
        window.add(u"Info"_s, htOptions, false);
        window.add(u"Calibrate"_s, htCalibration, false);
        window.add(u"Set"_s, htSettings, false);
        window.add(QString(), htSettings, false);
        QVERIFY(window.show());
        QStringList tops;
        for (const QAction *top : window.form.menuBar()->actions())
            tops << top->text();
        QCOMPARE(tops, QStringList({u"&File"_s, u"&Settings"_s, u"&Calibration"_s, u"&Options"_s, u"&Help"_s}));
    }

    // The highlight's type is enough to create the menu; the missing title only means that no item
    // goes into it.
    void anEmptyTitleMakesAnEmptyTypeMenu()
    {
        Window window;
        window.add(QString(), htCalibration, false);
        QVERIFY(window.show());
        QCOMPARE(window.menus(), QStringList({u"&File ()"_s, u"  &Exit ()"_s, u"&Calibration (Calibration1)"_s,
                                              u"&Help ()"_s}));
    }

    // "1-2" yields an empty name, so the type's name is used instead. The menu itself is already
    // Options1, which makes the item Options2.
    void aTitleWithoutLettersIsNamedAfterItsType()
    {
        Window window;
        window.add(u"1-2"_s, htOptions, false);
        QVERIFY(window.show());
        QVERIFY(window.menus().contains(u"  1-2 (Options2)"_s));
    }

    void theCheckedItemClosesAndTheUncheckedOpensPinned()
    {
        Window window;
        TBoardHighlight *highlight = window.add(u"Protocol/&Mode"_s);
        QVERIFY(window.show());
        QAction *item = window.item(u"&Settings"_s, u"Protocol/&Mode"_s);
        QVERIFY(item);
        QVERIFY(!item->isChecked());

        item->trigger();
        QVERIFY(shown(highlight));
        // Opening from the menu pins at once, whereas MouseEnter() alone opens a popup that is not
        // pinned, as aSingleItemReopensItsOwnPopup() shows.
        QVERIFY(highlight->pinned());
        QVERIFY(item->isChecked());
        QCursor::setPos(1000, 10);
        highlight->MouseLeave(0); // the pointer going elsewhere leaves a pinned popup open
        QVERIFY(shown(highlight));

        item->trigger();
        QVERIFY(!shown(highlight));
        QVERIFY(!item->isChecked());
        item->trigger();
        QVERIFY(shown(highlight));
        QVERIFY(item->isChecked());
        // Closing with the popup's own button bypasses the menu item, so the check mark has to be
        // cleared from the popup's side.
        highlight->popup()->DoneButton->click();
        QVERIFY(!item->isChecked());
    }

    // Titles that differ only in "&" belong to two groups: an item each, and each item's check
    // mark follows its own group.
    void titlesDifferingOnlyInTheAmpersandHaveAnItemEach_data()
    {
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<QString>("secondTitle");
        QTest::newRow("the marker moved") << u"&Load"_s << u"Lo&ad"_s;
        QTest::newRow("the marker left out") << u"&Load"_s << u"Load"_s;
    }

    void titlesDifferingOnlyInTheAmpersandHaveAnItemEach()
    {
        QFETCH(QString, firstTitle);
        QFETCH(QString, secondTitle);
        Window window;
        TBoardHighlight *first = window.add(firstTitle);
        window.add(secondTitle);
        QVERIFY(window.show());
        // Both titles reduce to the name "Load", so filtering on the object name finds both items,
        // numbered in the order of adding.
        QCOMPARE(window.menus().filter(u"(Load"_s),
                 QStringList({u"  "_s + firstTitle + u" (Load1)"_s, u"  "_s + secondTitle + u" (Load2)"_s}));

        // MouseEnter() opens the popup and Click() then pins it, which is what sets the check
        // mark.
        first->MouseEnter(0);
        first->Click();
        QVERIFY(window.item(u"&Settings"_s, firstTitle)->isChecked());
        QVERIFY(!window.item(u"&Settings"_s, secondTitle)->isChecked());
        window.item(u"&Settings"_s, firstTitle)->trigger();
        QVERIFY(!shown(first));
        QVERIFY(!window.item(u"&Settings"_s, firstTitle)->isChecked());
    }

    void theGroupsOneItemServesWhicheverMemberOwnsThePopup()
    {
        Window window;
        TBoardHighlight *first = window.add(u"&Load"_s);
        TBoardHighlight *second = window.add(u"&Load"_s, htSettings, false);
        // Gives both members the same panel; the second was added without one of its own.
        second->setRadioPanel(first->radioPanel());
        QVERIFY(window.show());
        QCOMPARE(window.menus().count(u"  &Load (Load1)"_s), 1);

        second->MouseEnter(0); // the second member builds the popup
        second->Click();
        // The popup belongs to the member that opened it, so the first still has none although the
        // shared item is its own.
        QVERIFY(second->popup() && !first->popup());
        QAction *item = window.item(u"&Settings"_s, u"&Load"_s);
        QVERIFY(item->isChecked());
        item->trigger(); // the item is the first member's: it has the second close its popup
        QVERIFY(!shown(second));
        QVERIFY(!item->isChecked());
    }

    void checkMarksFollowTheStartTour()
    {
        Window window;
        TBoardHighlight *first = window.add(u"Position"_s);
        // Chooses the highlight that the tour event opens, so it has to be set before the event is
        // sent.
        window.image->setFirst(first);
        QVERIFY(window.show());
        QCursor::setPos(1000, 10);
        TStartTourEvent message;
        // sendEvent() handles the event before it returns, so the results can be checked at once
        // and the event may live on the stack.
        QCoreApplication::sendEvent(window.image, &message);
        QVERIFY(window.item(u"&Settings"_s, u"Position"_s)->isChecked());
        QVERIFY(shown(first));
    }

    // The menu order is Mode, Load, Position. Previous from Mode wraps to Position, Next from
    // there wraps back to Mode, and one more Next reaches Load, the plain step without wrapping.
    // The popup being left closes, and its check mark passes to the one that opens.
    void previousAndNextWalkTheMenuAround()
    {
        Window window;
        TBoardHighlight *mode = window.add(u"Protocol/&Mode"_s);
        TBoardHighlight *load = window.add(u"&Load"_s);
        TBoardHighlight *position = window.add(u"Position"_s);
        QVERIFY(window.show());

        mode->MouseEnter(0);
        mode->popup()->PreviousButton->click(); // first goes to last
        QVERIFY(!shown(mode));
        QVERIFY(shown(position));
        QVERIFY(position->pinned());
        QVERIFY(window.item(u"&Settings"_s, u"Position"_s)->isChecked());
        QVERIFY(!window.item(u"&Settings"_s, u"Protocol/&Mode"_s)->isChecked());

        position->popup()->NextButton->click(); // last goes to first
        QVERIFY(shown(mode));
        QVERIFY(!shown(position));
        mode->popup()->NextButton->click();
        QVERIFY(shown(load));
    }

    void aSingleItemReopensItsOwnPopup()
    {
        Window window;
        TBoardHighlight *only = window.add(u"Only"_s, htOptions);
        QVERIFY(window.show());
        only->MouseEnter(0);
        // Kept to compare after the click: with one item, Next leads back to it, and the same
        // popup must be shown again, now pinned instead of merely hovered.
        TPopupForm *popup = only->popup();
        QVERIFY(!only->pinned());
        popup->NextButton->click();
        QCOMPARE(only->popup(), popup);
        QVERIFY(shown(only));
        QVERIFY(only->pinned());
        QVERIFY(window.item(u"&Options"_s, u"Only"_s)->isChecked());
    }

    // A held popup's item shows a check mark; the others show nothing beside their captions,
    // not the empty box that the style draws for a checkable item. Assistive technology still
    // reads every item as a check item, checked or not.
    void onlyTheHeldItemShowsAMarkAndEveryItemReadsAsACheckItem()
    {
        Window window;
        TBoardHighlight *mode = window.add(u"Protocol/&Mode"_s);
        TBoardHighlight *load = window.add(u"&Load"_s);
        QVERIFY(window.show());
        load->Press(); // held and closed again: the item is unchecked as at first
        load->popup()->DoneButton->click();
        mode->Press();
        // Keeps the pointer off the menu that opens at (20, 20), since a hovered item may be drawn
        // differently.
        QCursor::setPos(1000, 10);
        QAction *held = window.item(u"&Settings"_s, u"Protocol/&Mode"_s);
        QAction *free = window.item(u"&Settings"_s, u"&Load"_s);
        QVERIFY(held->isChecked() && !free->isChecked());

        QMenu *menu = qobject_cast<QMenu *>(held->parent());
        QVERIFY(menu);
        // A fixed style makes the drawing independent of the desktop's own. setStyle() does not
        // take ownership, so this pointer has to live until the menu has been drawn.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
        menu->setStyle(fusion.get());
        menu->popup({20, 20});
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QImage look = menu->grab().toImage();
        menu->hide();
        // The column before the captions, as wide as an item is high, inside the item's edges,
        // which may touch the menu's frame.
        const auto markColumn = [&](QAction *item) {
            // A square one pixel inside the row: a row at (2, 2) that is 22 high gives 20 x 20
            // pixels from (3, 3).
            const QRect row = menu->actionGeometry(item);
            return QRect(row.left() + 1, row.top() + 1, row.height() - 2, row.height() - 2);
        };
        // Counts the different colours in an area of the grabbed picture. Widget coordinates serve
        // directly as pixel positions, which holds on a screen with one device pixel per pixel.
        const auto colours = [&](const QRect &area) {
            QSet<QRgb> seen;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    seen.insert(look.pixel(x, y));
            return seen.size();
        };
        // A bare background is one single colour. A drawn mark must add at least two more, such as
        // its own colour and the blended shades at its edges.
        QVERIFY(colours(markColumn(held)) > 2);
        QCOMPARE(colours(markColumn(free)), 1);

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(list);
        // The children follow the item order, so 0 is the held item and 1 the free one.
        QCOMPARE(list->childCount(), 2);
        const QAccessible::State heldState = list->child(0)->state();
        const QAccessible::State freeState = list->child(1)->state();
        // The "&" marks a keyboard shortcut and must not be read out as part of the name.
        QCOMPARE(list->child(0)->text(QAccessible::Name), u"Protocol/Mode"_s);
        QVERIFY(heldState.checkable && heldState.checked);
        QVERIFY(freeState.checkable && !freeState.checked);
    }

    void aNewTitleLosesOnlyThatHighlightsItem()
    {
        Window window;
        TBoardHighlight *renamed = window.add(u"Protocol/&Mode"_s);
        TBoardHighlight *other = window.add(u"Position"_s);
        QVERIFY(window.show());
        // The menus exist by now, so this tests a title that changes after its item was made.
        renamed->setTitle(u"Mode"_s);
        QVERIFY(window.item(u"&Settings"_s, u"Protocol/&Mode"_s)); // the item keeps its caption

        renamed->MouseEnter(0);
        renamed->Click();
        // The popup is pinned, yet the old item stays unchecked, because it no longer belongs to
        // this highlight.
        QVERIFY(!window.item(u"&Settings"_s, u"Protocol/&Mode"_s)->isChecked());
        renamed->popup()->NextButton->click(); // no item of its own: Previous and Next do nothing
        QVERIFY(shown(renamed));
        QVERIFY(!shown(other));

        // The highlight that kept its title must still drive its own item after the other was
        // renamed.
        other->MouseEnter(0);
        other->Click();
        QVERIFY(window.item(u"&Settings"_s, u"Position"_s)->isChecked());
    }
};

QTEST_MAIN(TestHighlightMenus)
#include "tst_HighlightMenus.moc"
