/*
 * Tests a panel that sits hidden on a window until a highlight's popup takes it over, together
 * with the anchor rules that move and stretch controls when their parent is resized. Painting is
 * checked by rendering to an image and reading single pixels, and repaints by counting them on a
 * shown panel. The popup tests build a small form with a board, a highlight and panels, then call
 * the highlight's MouseEnter directly to open the popup. The last tests cover anchors, first as
 * plain arithmetic and then on live widgets.
 */
#include "Anchors.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "DrawnControlChecks.h"
#include "PopupForm.h"
#include "RadioPanel.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using PanelWrite = std::function<void(TRadioPanel &)>;
// Lets a function be stored in a test table column. It has to stand outside any namespace and
// before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(PanelWrite)

class TestRadioPanel : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        TRadioPanel panel;
        QCOMPARE(panel.size(), QSize(194, 100));
        QVERIFY(panel.isHidden());
        QCOMPARE(panel.memoHeight(), 58);
        // Two separate settings: the anchors meant for the popup, and those in force now. They
        // start out equal, and finalAnchorsApplyOnlyInThePopup shows them differ.
        QCOMPARE(panel.finalAnchors(), DefaultAnchors);
        QCOMPARE(anchorsOf(&panel), DefaultAnchors);
        QVERIFY(!panel.inPopup());
        QVERIFY(panel.lines().isEmpty());
        QVERIFY(panel.statusMemo() == nullptr);
        QCOMPARE(panel.bevelOuter(), TRadioPanel::bvNone);
        QCOMPARE(panel.color(), panel.palette().color(QPalette::Button));
    }

    void paintsAPlainAreaOfItsColour()
    {
        TRadioPanel panel;
        panel.setColor(QColor(10, 200, 30));
        panel.resize(50, 40);
        QImage image(panel.size(), QImage::Format_RGB32);
        // Black differs from the panel's colour, so a pixel the panel failed to paint would show.
        // The points tested are the two opposite corners and the middle of the 50 x 40 area.
        image.fill(Qt::black);
        panel.render(&image);
        for (const QPoint at : {QPoint(0, 0), QPoint(25, 20), QPoint(49, 39)})
            QCOMPARE(image.pixel(at), qRgb(10, 200, 30));
    }

    // A raised bevel is light above and left and dark below and right, a lowered one the other
    // way round; the inner bevel stands inside the border, which has the panel's colour.
    void bevelsAreLitFromTheTopLeft_data()
    {
        // The bevel styles travel as integers and are cast back to the enum in the test.
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<QPoint>("topLeft");     // a pixel of a bevel's upper left side
        QTest::addColumn<QPoint>("bottomRight"); // and one of its lower right side
        QTest::addColumn<bool>("raised");
        // With a bevel width of 2, the outer bevel covers x 0 to 1 and 48 to 49, and y 0 to 1 and
        // 38 to 39, in a panel of 50 x 40. Each point lies on the bevel's inner pixel line, so a
        // bevel only one pixel wide would fail.
        QTest::newRow("outer raised") << int(TRadioPanel::bvRaised) << int(TRadioPanel::bvNone) << QPoint(1, 20)
                                      << QPoint(48, 38) << true;
        QTest::newRow("outer lowered") << int(TRadioPanel::bvLowered) << int(TRadioPanel::bvNone) << QPoint(20, 1)
                                       << QPoint(48, 20) << false;
        // Inside the 2-pixel outer bevel and the 3-pixel border.
        QTest::newRow("inner raised") << int(TRadioPanel::bvNone) << int(TRadioPanel::bvRaised) << QPoint(4, 20)
                                      << QPoint(20, 35) << true;
        // Here both bevels take up room: 2 for the outer and 3 for the border put the inner one at
        // x 5 to 6 and 43 to 44. In the row before, no outer bevel is drawn and the inner one
        // starts right after the border, at 3, which is why its points are at 4 and 35.
        QTest::newRow("inner lowered under outer raised")
            << int(TRadioPanel::bvRaised) << int(TRadioPanel::bvLowered) << QPoint(6, 20) << QPoint(43, 20) << false;
    }

    void bevelsAreLitFromTheTopLeft()
    {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(QPoint, topLeft);
        QFETCH(QPoint, bottomRight);
        QFETCH(bool, raised);
        TRadioPanel panel;
        panel.resize(50, 40);
        panel.setColor(QColor(10, 200, 30));
        panel.setBevelWidth(2);
        panel.setBorderWidth(3);
        panel.setBevelOuter(TRadioPanel::TBevelCut(outer));
        panel.setBevelInner(TRadioPanel::TBevelCut(inner));
        QImage image(panel.size(), QImage::Format_RGB32);
        panel.render(&image);
        // The expected shades are read from the panel's own palette, so the test doesn't depend on
        // fixed bevel colours.
        const QRgb light = panel.palette().color(QPalette::Light).rgb();
        const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
        QCOMPARE(image.pixel(topLeft), raised ? light : dark);
        QCOMPARE(image.pixel(bottomRight), raised ? dark : light);
        // The middle lies inside every bevel and must keep the panel's colour.
        QCOMPARE(image.pixel(25, 20), qRgb(10, 200, 30));
    }

    void equalWritesRequestNoRepaint_data()
    {
        QTest::addColumn<PanelWrite>("sameValue");
        QTest::addColumn<PanelWrite>("newValue");
        // The first function in a row must write the value the panel already has. For the colour
        // that is the one the test sets beforehand; the other rows rely on a new panel's defaults:
        // no bevels, bevel width 1 and border width 0. Changing a default means changing its row.
        QTest::newRow("color") << PanelWrite([](TRadioPanel &p) { p.setColor(QColor(10, 200, 30)); })
                               << PanelWrite([](TRadioPanel &p) { p.setColor(Qt::blue); });
        QTest::newRow("bevelOuter") << PanelWrite([](TRadioPanel &p) { p.setBevelOuter(TRadioPanel::bvNone); })
                                    << PanelWrite([](TRadioPanel &p) { p.setBevelOuter(TRadioPanel::bvRaised); });
        QTest::newRow("bevelInner") << PanelWrite([](TRadioPanel &p) { p.setBevelInner(TRadioPanel::bvNone); })
                                    << PanelWrite([](TRadioPanel &p) { p.setBevelInner(TRadioPanel::bvLowered); });
        // A new width asks for a repaint even while both bevels are off and the picture stays the
        // same.
        QTest::newRow("bevelWidth") << PanelWrite([](TRadioPanel &p) { p.setBevelWidth(1); })
                                    << PanelWrite([](TRadioPanel &p) { p.setBevelWidth(2); });
        QTest::newRow("borderWidth") << PanelWrite([](TRadioPanel &p) { p.setBorderWidth(0); })
                                     << PanelWrite([](TRadioPanel &p) { p.setBorderWidth(3); });
    }

    void equalWritesRequestNoRepaint()
    {
        QFETCH(PanelWrite, sameValue);
        QFETCH(PanelWrite, newValue);
        TRadioPanel panel;
        panel.setColor(QColor(10, 200, 30));
        auto *paints = new PaintCounter(&panel);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // An exposed window may not have painted yet. The test waits for a first paint and then
        // delivers what is still pending, so that no late repaint from showing the panel is
        // counted against the writes.
        QVERIFY(QTest::qWaitFor([&] { return paints->count() > 0; }));
        deliverRepaints();
        const int before = paints->count();
        sameValue(panel);
        deliverRepaints();
        QCOMPARE(paints->count(), before);
        newValue(panel);
        deliverRepaints();
        // Exactly one more paint. This also proves that the counter notices repaints, without
        // which the equal count after the first write would mean nothing.
        QCOMPARE(paints->count(), before + 1);
    }

    // Only a popup takes a panel out of the window and shows it: one that no highlight names
    // stays hidden on the window while other popups open and close.
    void aPanelNoHighlightNamesStaysHidden()
    {
        QWidget form;
        form.resize(800, 600);
        auto *board = new TBoardImage(&form);
        board->setAutoSize(false);
        board->setGeometry(195, 133, 400, 400);
        auto *named = new TRadioPanel(&form);
        named->setGeometry(10, 10, 200, 100);
        auto *unnamed = new TRadioPanel(&form);
        unnamed->setGeometry(10, 200, 200, 100);
        auto *highlight = new TBoardHighlight(board);
        highlight->setTitle(u"Named"_s);
        highlight->setRadioPanel(named);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(unnamed->isHidden());
        // Called directly, so the test doesn't depend on where the real pointer is.
        highlight->MouseEnter(0);
        QVERIFY(named->isVisible());
        highlight->popup()->close();
        QVERIFY(unnamed->isHidden());
        // Same parent and same position as at the start: the other panel's popup has neither taken
        // this one over nor moved it.
        QCOMPARE(unnamed->parentWidget(), &form);
        QCOMPARE(unnamed->pos(), QPoint(10, 200));
    }

    void linesAreCopied()
    {
        QStringList source{u"one"_s, u"two"_s};
        TRadioPanel panel;
        panel.setLines(source);
        // Changes the caller's list only. A panel that kept a reference to it would now return
        // "changed".
        source[0] = u"changed"_s;
        QCOMPARE(panel.lines(), QStringList({u"one"_s, u"two"_s}));
    }

    void finalAnchorsApplyOnlyInThePopup()
    {
        QWidget form;
        form.resize(800, 600);
        auto *board = new TBoardImage(&form);
        board->setAutoSize(false);
        board->setGeometry(195, 133, 400, 400);
        auto *panel = new TRadioPanel(&form);
        panel->setGeometry(10, 10, 200, 100);
        panel->setLines({u"Before"_s});
        const Anchors stretch = Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom;
        panel->setFinalAnchors(stretch);
        // Outside a popup the new value is only stored, and the anchors in force stay as they
        // were.
        QCOMPARE(anchorsOf(panel), DefaultAnchors);

        auto *highlight = new TBoardHighlight(board);
        highlight->setTitle(u"Panel"_s);
        highlight->setRadioPanel(panel);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        highlight->MouseEnter(0);
        QVERIFY(panel->inPopup());
        QCOMPARE(anchorsOf(panel), stretch);

        // With all four sides anchored the panel takes on the whole growth: 200 x 100 plus 30 x 20
        // gives 230 x 120. The comparison retries because the resize may reach the panel a little
        // later.
        highlight->popup()->resize(highlight->popup()->size() + QSize(30, 20));
        QTRY_COMPARE(panel->size(), QSize(230, 120));
        // While the panel is in the popup, the same setter takes effect at once.
        panel->setFinalAnchors(DefaultAnchors);
        QCOMPARE(anchorsOf(panel), DefaultAnchors);

        // The memo received a copy of the lines when the popup was built.
        panel->setLines({u"After"_s});
        QCOMPARE(panel->statusMemo()->toPlainText(), u"Before"_s);
    }

    void anchoredGeometry_data()
    {
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QRect>("expected");
        // A 20 x 10 control at (30, 40) in a 100 x 80 parent that grows to 160 x 100.
        const auto row = [](const char *name, Anchors anchors, QRect expected) {
            QTest::newRow(name) << int(anchors) << expected;
        };
        // The parent grows by 60 across and 20 down. Left and top keep the position; right and
        // bottom move the control by the full growth, from (30, 40) to (90, 60).
        row("left top", DefaultAnchors, {30, 40, 20, 10});
        row("right bottom", Anchors(Anchor::Right) | Anchor::Bottom, {90, 60, 20, 10});
        // Anchored on both sides, the control keeps its distance to each, so the growth goes into
        // its size: 20 + 60 = 80 and 10 + 20 = 30.
        row("all four stretch", Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom,
            {30, 40, 80, 30});
        // With neither left nor right set, the control moves by half the growth, 30 + 30 = 60, and
        // so keeps its distance from the parent's middle. It doesn't scale in proportion. The last
        // row does the same downwards: 40 + 10 = 50.
        row("bottom only keeps the middle", Anchor::Bottom, {60, 60, 20, 10});
        row("none keeps the middle", Anchors(), {60, 50, 20, 10});
    }

    void anchoredGeometry()
    {
        QFETCH(int, anchors);
        QFETCH(QRect, expected);
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it.
        QCOMPARE(::anchoredGeometry({30, 40, 20, 10}, Anchors::fromInt(anchors), {100, 80}, {160, 100}), expected);
    }

    void aWindowResizedWhileHiddenMovesItsAnchoredControls()
    {
        QWidget window;
        window.resize(100, 80);
        auto *child = new QWidget(&window);
        child->setGeometry(60, 50, 30, 20);
        setAnchors(child, Anchors(Anchor::Right) | Anchor::Bottom);
        // Qt holds back the resize event of a hidden widget until it is shown. The child must
        // still move by the whole difference from the size at which its anchors were set: 60 + 50
        // = 110 and 50 + 20 = 70.
        window.resize(150, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(child->geometry(), QRect(110, 70, 30, 20));
    }

    void anchorsDoNotDriftOverManyResizes()
    {
        QWidget parent;
        parent.resize(101, 80);
        auto *child = new QWidget(&parent);
        child->setGeometry(40, 10, 21, 10);
        // With no anchors, each pixel of extra width moves the child by half a pixel, which can't
        // be shown exactly.
        setAnchors(child, Anchors());
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // Grows the parent in 38 steps of one pixel, then shrinks it in a single step. Were each
        // step worked out from the last rounded position, with the halves dropped, the child would
        // stay at 40 while growing and then jump back by 19 to 21. Ending at 40 again requires
        // positions that don't build up rounding errors.
        for (int width = 102; width < 140; ++width)
            parent.resize(width, 80);
        parent.resize(101, 80);
        QTRY_COMPARE(child->geometry(), QRect(40, 10, 21, 10));
    }
};

QTEST_MAIN(TestRadioPanel)
#include "tst_RadioPanel.moc"
