/*
 * Drives board highlights, the popups they open and the option panels those popups take over, and
 * compares the outcome with pixels, geometry and state words worked out beforehand. A typical test
 * makes a Board, adds panels and highlights, calls show() and only then moves the pointer. That
 * order matters, because a highlight keeps the picture under it as it was at its first paint.
 * Pointer moves are direct calls of MouseEnter() and MouseLeave(), with the real cursor placed
 * first where the outcome depends on it, and stateOf() sums up the popup in one word.
 */
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "DrawnControlChecks.h"
#include "MouseReports.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "RingBlend.h"
#include "StartTourEvent.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The three channels differ and none is at 0 or 255, so blending in yellow, blue or red changes
// each of them visibly.
constexpr QRgb Photograph = 0xFF6496C8; // RGB(100, 150, 200)

// A window holding a board image of one colour, laid out at (195, 133) and centred on the
// window at its first paint, and the highlights and option panels a test adds.
struct Board
{
    // Declared before the image, since the constructor passes its address on as the image's
    // parent.
    QWidget form;
    TBoardImage *image;

    Board()
        : image(new TBoardImage(&form))
    {
        form.resize(800, 600);
        image->setAutoSize(false);
        // This is the place as laid out. Centring a 400 x 400 image on the 800 x 600 window moves
        // it to (200, 100), that is by (5, -33), and popups placed from a panel move by the same
        // amount.
        image->setGeometry(195, 133, 400, 400);
        image->setStretch(true);
        putPicture(Photograph);
    }

    // A plain picture of the colour on the board image, under the highlights.
    void putPicture(QRgb colour)
    {
        // Forty pixels stretched to 400 remain one colour everywhere, so an expected look can
        // start from a plain fill.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(colour);
        image->setPicture(picture);
    }

    // A picture as large as the board, every pixel of it different from its neighbours, so that
    // a copy of the wrong part of it shows.
    QImage putPatternedPicture()
    {
        QImage picture(400, 400, QImage::Format_RGB32);
        // Red and green give x and y modulo 256, so equal pixels lie a multiple of 256 apart in
        // both directions: (300, 20) looks like (44, 20). A copy that is off by less than that is
        // noticed.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
        image->setPicture(picture);
        // Handed back so that a test can cut the expected rectangle out of it; no scaling comes
        // between this picture and the board.
        return picture;
    }

    TBoardHighlight *addHighlight(QRect bounds, const QString &title, THighlightType type = htSettings,
                                  TRadioPanel *panel = nullptr)
    {
        auto *highlight = new TBoardHighlight(image);
        highlight->setGeometry(bounds);
        highlight->setTitle(title);
        highlight->setHighlightType(type);
        // Set last, because title and type decide whether the highlight may have the panel: one
        // that already belongs to another group is refused.
        highlight->setRadioPanel(panel);
        return highlight;
    }

    TRadioPanel *addPanel(QRect bounds, const QStringList &lines = {})
    {
        // The panel starts as a child of the window; the popup that takes it becomes its parent
        // later.
        auto *panel = new TRadioPanel(&form);
        panel->setGeometry(bounds);
        panel->setLines(lines);
        return panel;
    }

    // Shown, and every shown highlight painted once (looks prepared).
    bool show()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        const auto highlights = image->findChildren<TBoardHighlight *>();
        return QTest::qWaitFor([&] {
            return std::all_of(highlights.begin(), highlights.end(), [](const TBoardHighlight *h) {
                // Showing only queues the paints, hence the wait for each look. A hidden highlight
                // gets no paint and counts as ready, or the wait would run out.
                return h->isHidden() || !h->currentLook().isNull();
            });
        });
    }
};

// Where a highlight's popup stands open: none, hover, transient, held or closed.
QString stateOf(const TBoardHighlight &highlight)
{
    const TPopupForm *popup = highlight.popup();
    if (!popup)
        return u"none"_s;
    if (!popup->isVisible())
        return u"closed"_s;
    if (!highlight.pinned())
        return u"hover"_s;
    return popup->closeOnLeave() ? u"transient"_s : u"held"_s;
}

// Near the top right corner of the 1024 x 768 screen and clear of the popups that are open when
// tests move the cursor here.
QPoint outside() { return {1000, 10}; }

// A 65 x 65 look over the photograph's colour.
QImage blendedOverPhotograph(QRgb ring, float strength, bool doubled)
{
    QImage look(65, 65, QImage::Format_RGB32);
    look.fill(Photograph);
    // The ring is given width - 1 and height - 1, here 64, which puts its centre on pixel (32, 32)
    // and its radius at 32.
    BlendRing(look, 64, 64, strength, ring, doubled);
    return look;
}

// The look as the highlight paints it.
QImage shownLook(TBoardHighlight &highlight)
{
    return highlight.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestBoardHighlight : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        TBoardHighlight highlight;
        QCOMPARE(highlight.size(), QSize(65, 65));
        QCOMPARE(highlight.highlightType(), htSettings);
        QCOMPARE(highlight.ringColor(), qRgb(255, 255, 0));
        // A flag that permits a popup, on by default. The popup itself is built later, as the null
        // pointer below shows.
        QVERIFY(highlight.createPopup());
        QVERIFY(!highlight.lit());
        QVERIFY(highlight.popup() == nullptr);
    }

    // The lit strength is the rest strength plus 0.25 for each type, and the bright one is 1.0
    // throughout. The blue ring is the weakest, at 0.25 and 0.5.
    void typeSetsColourAndStrengths_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QRgb>("ring");
        QTest::addColumn<float>("rest");
        QTest::addColumn<float>("bright");
        QTest::addColumn<float>("lit");
        QTest::newRow("options, blue") << int(htOptions) << qRgb(0, 0, 255) << 0.25f << 1.0f << 0.5f;
        QTest::newRow("settings, yellow") << int(htSettings) << qRgb(255, 255, 0) << 0.5f << 1.0f << 0.75f;
        QTest::newRow("calibration, red") << int(htCalibration) << qRgb(255, 0, 0) << 0.5f << 1.0f << 0.75f;
    }

    void typeSetsColourAndStrengths()
    {
        QFETCH(int, type);
        QFETCH(QRgb, ring);
        QFETCH(float, rest);
        QFETCH(float, bright);
        QFETCH(float, lit);
        TBoardHighlight highlight;
        // A detour through another type, so that the row for htSettings, which is the default,
        // also makes a real change and can't pass on the constructor's values.
        highlight.setHighlightType(htCalibration);
        highlight.setHighlightType(THighlightType(type));
        QCOMPARE(highlight.ringColor(), ring);
        QCOMPARE(highlight.restStrength(), rest);
        QCOMPARE(highlight.brightStrength(), bright);
        QCOMPARE(highlight.litStrength(), lit);
    }

    void looksAreBlendedOnceFromThePictureUnderneath()
    {
        Board board;
        TBoardHighlight *highlight = board.addHighlight({100, 100, 65, 65}, u"&Load"_s);
        QVERIFY(board.show());

        QImage expected(65, 65, QImage::Format_RGB32);
        expected.fill(Photograph);
        BlendRing(expected, 64, 64, 0.5f, qRgb(255, 255, 0), false);
        QCOMPARE(highlight->currentLook(), expected);
        QCOMPARE(highlight->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);

        // A later change under the highlight does not change its looks.
        board.putPicture(qRgb(255, 0, 0));
        // repaint() paints before it returns, so the comparison below sees the highlight after it
        // was drawn over the changed picture.
        highlight->repaint();
        QCOMPARE(highlight->currentLook(), expected);
    }

    // The lit and bright looks, blended the first time they show, come from the picture that
    // lay under the highlight at its first paint, as the rest look does.
    void litAndBrightLooksComeFromThePictureAtTheFirstPaint()
    {
        Board board;
        TBoardHighlight *highlight = board.addHighlight({100, 100, 65, 65}, u"&Load"_s);
        // Without a popup no window can become active by itself, so the light and the activation
        // are just what the calls below make them.
        highlight->setCreatePopup(false);
        QVERIFY(board.show());
        // Changed before the lit and bright looks are first needed. If either were taken from the
        // board at that time, red would show through its ring.
        board.putPicture(qRgb(255, 0, 0));

        highlight->MouseEnter(0);
        QCOMPARE(shownLook(*highlight), blendedOverPhotograph(qRgb(255, 255, 0), 0.75f, false));
        // Now both the pointer and the activation light the ring, which gives full strength and
        // the doubled ring.
        highlight->SetPopupActive(true, false);
        QCOMPARE(shownLook(*highlight), blendedOverPhotograph(qRgb(255, 255, 0), 1.0f, true));
    }

    // Every look is a copy of the board under the highlight's own rectangle, with the ring
    // blended in; the corners outside the ring show the board as it is.
    void looksCopyTheBoardUnderTheHighlight_data()
    {
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("square") << QRect(100, 120, 65, 65);
        // 369 + 31 = 400, so the rectangle ends exactly at the board's right edge, where a copy
        // that is one pixel off would leave the picture.
        QTest::newRow("narrow and tall, by the edge") << QRect(369, 20, 31, 256);
    }

    void looksCopyTheBoardUnderTheHighlight()
    {
        QFETCH(QRect, bounds);
        Board board;
        const QImage picture = board.putPatternedPicture();
        TBoardHighlight *highlight = board.addHighlight(bounds, u"&Load"_s);
        highlight->setCreatePopup(false);
        QVERIFY(board.show());
        const auto expected = [&](float strength) {
            QImage look = picture.copy(bounds);
            // The same rule as for square highlights, size less one in each direction: 30 and 255
            // for the narrow one, which stretches the ring to an ellipse.
            BlendRing(look, bounds.width() - 1, bounds.height() - 1, strength, qRgb(255, 255, 0), false);
            return look;
        };
        QCOMPARE(shownLook(*highlight), expected(0.5f));
        highlight->MouseEnter(0);
        QCOMPARE(shownLook(*highlight), expected(0.75f));
    }

    // A highlight given another type after its first paint shows that type's looks, blended
    // over the picture that lay under it then, as its other looks are.
    void typeChangedAfterTheFirstPaintShowsItsLooks()
    {
        Board board;
        TBoardHighlight *highlight = board.addHighlight({100, 100, 65, 65}, u"&Load"_s);
        highlight->setCreatePopup(false);
        QVERIFY(board.show());
        // This grab makes sure that the yellow look exists before the type changes, so a stale
        // look would be caught.
        QCOMPARE(shownLook(*highlight), blendedOverPhotograph(qRgb(255, 255, 0), 0.5f, false));

        board.putPicture(qRgb(255, 0, 0));
        // The looks of the old type have to go while the copy of the picture stays: blue over the
        // photograph's colour is expected, not blue over red.
        highlight->setHighlightType(htOptions);
        QCOMPARE(shownLook(*highlight), blendedOverPhotograph(qRgb(0, 0, 255), 0.25f, false));
        highlight->MouseEnter(0);
        QCOMPARE(shownLook(*highlight), blendedOverPhotograph(qRgb(0, 0, 255), 0.5f, false));
    }

    // An earlier highlight that overlaps a later one lies under it, as the user sees it, while it
    // is shown; one hidden by then leaves the photograph alone, although its looks are ready.
    void earlierOverlappingHighlightLiesUnderneathWhileShown_data()
    {
        QTest::addColumn<bool>("earlierShown");
        QTest::newRow("earlier shown") << true;
        QTest::newRow("earlier hidden") << false;
    }

    void earlierOverlappingHighlightLiesUnderneathWhileShown()
    {
        QFETCH(bool, earlierShown);
        Board board;
        TBoardHighlight *earlier = board.addHighlight({100, 100, 65, 65}, u"&Load"_s, htOptions);
        TBoardHighlight *later = board.addHighlight({130, 110, 65, 65}, u"&Mode"_s);
        // Hidden so that its first paint, and with it its copy of what lies below, waits until the
        // earlier highlight has been shown or hidden for good.
        later->hide();
        QVERIFY(board.show()); // the earlier one's looks are prepared
        earlier->setVisible(earlierShown);
        later->show();
        // show() has already returned, so the first paint of the later highlight has to be waited
        // for separately.
        QVERIFY(QTest::qWaitFor([&] { return !later->currentLook().isNull(); }));

        QImage expected(65, 65, QImage::Format_RGB32);
        expected.fill(Photograph);
        if (earlierShown) {
            QImage earlierLook(65, 65, QImage::Format_RGB32);
            earlierLook.fill(Photograph);
            BlendRing(earlierLook, 64, 64, 0.25f, qRgb(0, 0, 255), false);
            QPainter painter(&expected);
            // The earlier highlight starts at (100, 100) and the later at (130, 110), so in the
            // later one's own coordinates the earlier look lies at (-30, -10).
            painter.drawImage(-30, -10, earlierLook);
        }
        // The later ring goes on top of the earlier look. The other order would let the blue ring
        // cover the yellow one.
        BlendRing(expected, 64, 64, 0.5f, qRgb(255, 255, 0), false);
        QCOMPARE(later->currentLook(), expected);
    }

    void equalTypeWriteRequestsNoRepaint()
    {
        Board board;
        TBoardHighlight *highlight = board.addHighlight({100, 100, 65, 65}, u"&Load"_s);
        auto *paints = new PaintCounter(highlight);
        QVERIFY(board.show());
        // Paints still pending from showing the window are delivered before the count is taken, so
        // that only the writes below can raise it.
        deliverRepaints();
        const int before = paints->count();
        highlight->setHighlightType(htSettings);
        deliverRepaints();
        QCOMPARE(paints->count(), before);
        highlight->setHighlightType(htOptions);
        deliverRepaints();
        // Exactly one more: the first write repeated the type the highlight already had and asked
        // for nothing.
        QCOMPARE(paints->count(), before + 1);
    }

    // The look the highlight shows: rest, lit when either the pointer or the popup's activation
    // lights it, bright when both do; only the bright look's ring is doubled.
    void lookFollowsLitAndActive()
    {
        Board board;
        TBoardHighlight *highlight = board.addHighlight({100, 100, 65, 65}, u"&Load"_s);
        highlight->setCreatePopup(false);
        QVERIFY(board.show());
        const auto blended = [](float strength, bool doubled) {
            return blendedOverPhotograph(qRgb(255, 255, 0), strength, doubled);
        };
        // The pointer's light and the popup's activation are switched one at a time: neither,
        // pointer, both, activation alone.
        const QImage rest = shownLook(*highlight);
        highlight->MouseEnter(0);
        const QImage lit = shownLook(*highlight);
        highlight->SetPopupActive(true, false);
        const QImage bright = shownLook(*highlight);
        // Takes away the pointer's light only. The activation stays, and by itself gives the same
        // look as the pointer by itself.
        highlight->ClearLit();
        const QImage activeAlone = shownLook(*highlight);

        QCOMPARE(rest, blended(0.5f, false));
        QCOMPARE(lit, blended(0.75f, false));
        QCOMPARE(bright, blended(1.0f, true));
        QCOMPARE(activeAlone, lit);
        // Centre; the ring's middle (radius 0.875), white in the doubled ring; the doubled
        // ring's pure colour (0.9375) and its fade towards the rim (0.96875).
        QCOMPARE(rest.pixel(32, 32), qRgb(112, 158, 184));
        // At the centre the ring counts for 0.16 of its strength: 0.75 x 0.16 = 0.12, so red goes
        // from 100 to 100 + 155 x 0.12, about 119, and blue from 200 to 176.
        QCOMPARE(lit.pixel(32, 32), qRgb(119, 163, 176));
        QCOMPARE(bright.pixel(32, 32), qRgb(125, 167, 168));
        // Pixel 60 is 28 of 32 from the centre, radius 0.875, where the ring has its full
        // strength: 0.75 of the way from 200 to 0 leaves a blue of 50.
        QCOMPARE(lit.pixel(60, 32), qRgb(216, 229, 50));
        QCOMPARE(bright.pixel(60, 32), qRgb(255, 255, 255));
        QCOMPARE(bright.pixel(62, 32), qRgb(255, 255, 0));
        // Pixel 1 is 31 of 32 from the centre. The ring has faded to half there, so blue comes out
        // at 100, halfway between 200 and 0.
        QCOMPARE(bright.pixel(1, 32), qRgb(178, 202, 100));
    }

    void tooNarrowHighlightShowsThePhotographUnchanged()
    {
        Board board;
        // A width of 1 less one is 0, which leaves no extent to scale a ring to, so the look has
        // to be the bare picture.
        TBoardHighlight *highlight = board.addHighlight({100, 100, 1, 30}, u"Thin"_s);
        highlight->setCreatePopup(false);
        QVERIFY(board.show());
        QImage plain(1, 30, QImage::Format_RGB32);
        plain.fill(Photograph);
        QCOMPARE(highlight->currentLook(), plain);
    }

    void pointerStates()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({20, 30, 200, 100});
        TBoardHighlight *highlight = board.addHighlight({100, 100, 65, 65}, u"&Load"_s, htSettings, panel);
        QVERIFY(board.show());
        QCOMPARE(stateOf(*highlight), u"none"_s);

        highlight->MouseEnter(0);
        QCOMPARE(stateOf(*highlight), u"hover"_s);
        QVERIFY(highlight->lit());
        // The cursor is placed before MouseLeave(), because leaving depends on where the pointer
        // went: outside closes the popup, while over the popup, as further down, keeps it open.
        QCursor::setPos(outside());
        highlight->MouseLeave(0);
        QCOMPARE(stateOf(*highlight), u"closed"_s);
        QVERIFY(!highlight->lit());

        highlight->MouseEnter(0); // the same popup again, unpinned
        QCOMPARE(stateOf(*highlight), u"hover"_s);
        QCursor::setPos(highlight->popup()->frameGeometry().center());
        highlight->MouseLeave(0);
        // The pointer passed from the highlight into its popup, so the popup stays, pinned but set
        // to close on leaving.
        QCOMPARE(stateOf(*highlight), u"transient"_s);
        highlight->MouseEnter(0); // lit already: nothing changes
        QCOMPARE(stateOf(*highlight), u"transient"_s);

        QSignalSpy clicks(highlight, &TBoardHighlight::clicked);
        highlight->Click(); // a transient popup stays transient
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(stateOf(*highlight), u"transient"_s);
        highlight->popup()->DoneButton->click();
        QCOMPARE(stateOf(*highlight), u"closed"_s);

        highlight->MouseEnter(0);
        // A click while the popup is only hovering pins it for good, unlike the click on a
        // transient one above.
        highlight->Click();
        QCOMPARE(stateOf(*highlight), u"held"_s);
        QCursor::setPos(outside());
        highlight->MouseLeave(0);
        // A held popup survives the pointer's leaving, and closes only by its own button, Escape
        // or the window's close.
        QCOMPARE(stateOf(*highlight), u"held"_s);
        highlight->popup()->close();
        QCOMPARE(stateOf(*highlight), u"closed"_s);
        // Closing the window also puts out the light, though no MouseLeave() follows it.
        QVERIFY(!highlight->lit());
    }

    // The mouse is reported as by any control; a left click still holds the popup open.
    void reportsTheMouseAsAnyControl_data() { addMouseGestureRows(true); }

    void reportsTheMouseAsAnyControl()
    {
        QFETCH(MouseGesture, gesture);
        QFETCH(QStringList, reports);
        Board board;
        TRadioPanel *panel = board.addPanel({20, 30, 200, 100});
        TBoardHighlight *highlight = board.addHighlight({100, 100, 30, 30}, u"&Load"_s, htSettings, panel);
        QVERIFY(board.show());
        // Keeps the real cursor off the highlight, so that the gesture is the only thing that acts
        // on it.
        QCursor::setPos(outside());
        QStringList log;
        logMouse(highlight, log, &TBoardHighlight::clicked);
        gesture(highlight);
        QCOMPARE(log, reports);
        // Only a gesture that reports a click may open the popup. After any other the state is
        // "none" and not "closed", so no popup was even built.
        QCOMPARE(stateOf(*highlight), reports.contains(u"click"_s) ? u"held"_s : u"none"_s);
    }

    void groupSharesOnePopupBuiltByTheMemberEnteredFirst()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({20, 30, 120, 200});
        TBoardHighlight *left = board.addHighlight({70, 70, 30, 250}, u"&Load"_s, htSettings, panel);
        TBoardHighlight *other = board.addHighlight({200, 70, 30, 30}, u"&Load"_s, htOptions);
        TBoardHighlight *right = board.addHighlight({300, 80, 30, 250}, u"&Load"_s, htSettings, panel);
        QVERIFY(board.show());

        // Entering one member passes the light on to the others with the same title and type, and
        // the entered one builds the popup.
        right->MouseEnter(0);
        QVERIFY(left->lit());
        QVERIFY(right->lit());
        QVERIFY(!other->lit()); // same title, other type: another group
        QVERIFY(right->popup() != nullptr);
        // Only the builder keeps the pointer, so a test has to reach the group's popup through the
        // member entered first.
        QVERIFY(left->popup() == nullptr);
        // The panel belongs to both members but can have one parent only; it has moved from the
        // window into the popup.
        QCOMPARE(panel->parentWidget(), right->popup());

        QCursor::setPos(outside());
        left->MouseLeave(0); // leaving either member closes the group's popup
        QVERIFY(!right->popup()->isVisible());
        QVERIFY(!left->lit());
        QVERIFY(!right->lit());

        left->MouseEnter(0);
        QVERIFY(left->popup() == nullptr); // it finds the group's popup and builds none
        QVERIFY(right->popup()->isVisible());
    }

    // However the group's popup comes to show (a pin brings a closed one back), the group is lit
    // while it shows.
    void popupShownByAPinLightsItsGroup()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({20, 30, 120, 200});
        TBoardHighlight *left = board.addHighlight({70, 70, 30, 250}, u"&Load"_s, htSettings, panel);
        TBoardHighlight *right = board.addHighlight({300, 80, 30, 250}, u"&Load"_s, htSettings, panel);
        QVERIFY(board.show());
        // Opened, pinned and closed again, which leaves a hidden popup behind and the group dark.
        right->MouseEnter(0);
        right->Click();
        right->popup()->close();
        QVERIFY(!left->lit() && !right->lit());

        // Called on the member that does not hold the popup, so the pin has to find it through the
        // group, and showing it has to light both.
        left->PinGroup();
        QVERIFY(right->popup()->isVisible());
        QVERIFY(left->lit());
        QVERIFY(right->lit());
    }

    void enteringALitHighlightDoesNotForward()
    {
        Board board;
        TBoardHighlight *first = board.addHighlight({70, 70, 30, 30}, u"Twin"_s);
        TBoardHighlight *second = board.addHighlight({200, 70, 30, 30}, u"Twin"_s);
        // Without popups nothing but the passing on of the light can reach the second highlight.
        first->setCreatePopup(false);
        second->setCreatePopup(false);
        QVERIFY(board.show());
        // A non-zero argument marks an entry passed on by another member. Passing it on again
        // would send it round the group without end.
        first->MouseEnter(1); // lit by a forward: does not pass it on
        QVERIFY(first->lit());
        QVERIFY(!second->lit());
        // A genuine entry this time, but the highlight is lit already, so it does nothing and the
        // twin stays dark.
        first->MouseEnter(0);
        QVERIFY(!second->lit());
    }

    // A group's popup is known by its caption and its Tag, the highlight type: a window with
    // both, shown or hidden, stands for it; one with either alone does not.
    void aWindowWithTheCaptionAndTagBlocksBuilding_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("caption and Tag") << u"Load"_s << int(htSettings) << true;
        QTest::newRow("caption, Tag of another type") << u"Load"_s << int(htOptions) << false;
        // The highlight's title is "&Load", but its popup's caption would be "Load". A window
        // whose caption keeps the "&" therefore doesn't match.
        QTest::newRow("Tag, another caption") << u"&Load"_s << int(htSettings) << false;
    }

    void aWindowWithTheCaptionAndTagBlocksBuilding()
    {
        QFETCH(QString, caption);
        QFETCH(int, tag);
        QFETCH(bool, blocks);
        Board board;
        TBoardHighlight *highlight = board.addHighlight({70, 70, 30, 30}, u"&Load"_s);
        // Never shown: a hidden window has to count as well, since a closed popup waits hidden to
        // be opened again.
        QWidget lookalike;
        lookalike.setWindowTitle(caption);
        lookalike.setProperty("Tag", tag);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        // The highlight lights up in either case; only the building of a popup is prevented.
        QVERIFY(highlight->lit());
        QCOMPARE(highlight->popup() == nullptr, blocks);
    }

    void popupTakesThePanel()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({264, 108, 257, 217}, {u"First line"_s, QString(), u"Third"_s});
        panel->setMemoHeight(40);
        TBoardHighlight *highlight = board.addHighlight({105, 284, 111, 109}, u"Protocol/&Mode"_s, htSettings, panel);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        const TPopupForm *popup = highlight->popup();
        QVERIFY(popup);

        QCOMPARE(popup->windowTitle(), u"Protocol/Mode"_s);
        QCOMPARE(popup->tag(), int(htSettings));
        QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        // The 51 pixels are 1 above the memo, 6 below it, 25 for the buttons and 19 for the status
        // bar, which makes 217 + 40 + 51 = 308 in height.
        QCOMPARE(popup->size(), QSize(257, 217 + 40 + 51));
        QCOMPARE(panel->parentWidget(), popup);
        QCOMPARE(panel->pos(), QPoint(0, 0));
        QVERIFY(panel->isVisible());
        QVERIFY(panel->inPopup());
        QCOMPARE(panel->statusMemo(), popup->StatusMemo);
        // One line of text for each entry of the panel's list; the empty entry stays as an empty
        // line.
        QCOMPARE(popup->StatusMemo->toPlainText(), u"First line\n\nThird"_s);
        QVERIFY(popup->StatusMemo->isReadOnly());
        // Focus arrives through the event loop after the window is shown, hence the retrying
        // comparison.
        QTRY_COMPARE(QApplication::focusWidget(), panel);

        // The panel's place on the window as laid out, moved as far as the board image moved.
        const QPoint moved = board.image->pos() - QPoint(195, 133);
        QCOMPARE(popup->pos(), QPoint(264, 108) + moved);

        // Under the panel: 1 pixel, the memo, 6 pixels, the buttons, the status bar.
        QCOMPARE(popup->StatusMemo->geometry(), QRect(6, 218, 245, 40));
        QCOMPARE(popup->PreviousButton->geometry(), QRect(6, 264, 58, 25));
        QCOMPARE(popup->NextButton->geometry(), QRect(99, 264, 58, 25));
        QCOMPARE(popup->DoneButton->geometry(), QRect(193, 264, 58, 25));
        QCOMPARE(popup->PopupStatus->geometry(), QRect(0, 289, 257, 19));
    }

    // The popup fires its panel's activation handlers, as sender, when it becomes and stops
    // being the active window.
    void popupHandsActivationToThePanelsHandlers()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({264, 108, 257, 217});
        QStringList log;
        QList<QObject *> senders;
        panel->OnActivate = [&](QObject *sender) {
            log << u"activate"_s;
            senders << sender;
        };
        panel->OnDeactivate = [&](QObject *sender) {
            log << u"deactivate"_s;
            senders << sender;
        };
        TBoardHighlight *highlight = board.addHighlight({105, 284, 111, 109}, u"Mode"_s, htSettings, panel);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        TPopupForm *popup = highlight->popup();
        QVERIFY(popup);
        // Activation is forced both ways, so the result does not depend on which window the
        // platform activates when the popup opens.
        QApplication::setActiveWindow(popup);
        QTRY_VERIFY(popup->isActiveWindow());
        QApplication::setActiveWindow(&board.form);
        QTRY_VERIFY(!popup->isActiveWindow());
        // The popup may already have been activated when it opened, so the log can be longer; only
        // its last two entries belong to the switch made here.
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.mid(log.size() - 2), QStringList({u"activate"_s, u"deactivate"_s}));
        QCOMPARE(senders, QList<QObject *>(log.size(), popup));
    }

    void popupWithoutPanel()
    {
        Board board;
        TBoardHighlight *highlight = board.addHighlight({70, 70, 30, 30}, u"Alone"_s);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        const TPopupForm *popup = highlight->popup();
        QCOMPARE(popup->frameGeometry().size(), QSize(194, 141));
        QCOMPARE(popup->StatusMemo->height(), 58);
        QVERIFY(popup->StatusMemo->toPlainText().isEmpty());
        QVERIFY(popup->StatusMemo->verticalScrollBar()->isVisible()); // even with nothing to scroll
        // With no panel to take the focus it goes to the Done button.
        QTRY_COMPARE(QApplication::focusWidget(), popup->DoneButton);
        const QRect image = board.image->geometry();
        // QRect::bottom() is the last row inside, hence the + 1. For an image at (200, 100), 400
        // high, the popup goes 38 pixels below its edge, to (200, 538).
        QCOMPARE(popup->pos(), QPoint(image.left(), image.bottom() + 1 + 38));
    }

    // The popup of a small panel is as large as the smallest popup, frame included, with its
    // controls laid out for that size.
    void smallPanelsPopupIsNoSmallerThanTheSmallestPopup()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({608, 328, 100, 9}, {u"One line"_s});
        // The panel asks for 100 x (9 + 13 + 51) = 100 x 73, less than the smallest popup in both
        // directions.
        panel->setMemoHeight(13);
        TBoardHighlight *highlight = board.addHighlight({70, 70, 30, 30}, u"Small"_s, htOptions, panel);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        const TPopupForm *popup = highlight->popup();
        QCOMPARE(popup->frameGeometry().size(), QSize(194, 122));
        // Laid out from the enlarged size: 194 - 6 - 58 = 130 across and 122 - 19 - 25 = 78 down,
        // so the buttons rest on the status bar.
        QCOMPARE(popup->DoneButton->geometry(), QRect(130, 78, 58, 25));
        QCOMPARE(popup->PopupStatus->geometry(), QRect(0, 103, 194, 19));
    }

    void popupResizesByItsAnchorsAndNotBelowItsFirstSize()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({264, 8, 257, 217});
        TBoardHighlight *highlight = board.addHighlight({105, 284, 111, 109}, u"Mode"_s, htSettings, panel);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        TPopupForm *popup = highlight->popup();
        // No memo height is set here, so the memo has its default of 58: 217 + 58 + 51 = 326.
        QCOMPARE(popup->minimumSize(), QSize(257, 326));

        // 100 pixels more each way. Done moves by all of it, from 193 to 293, Previous keeps to
        // the left, and Next moves by half, from 99 to 149. The memo takes up the growth in both
        // directions, while the panel keeps its size.
        popup->resize(357, 426);
        QTRY_COMPARE(popup->DoneButton->geometry(), QRect(293, 382, 58, 25));
        QCOMPARE(popup->PreviousButton->geometry(), QRect(6, 382, 58, 25));
        QCOMPARE(popup->NextButton->geometry(), QRect(149, 382, 58, 25));
        QCOMPARE(popup->StatusMemo->geometry(), QRect(6, 218, 345, 158));
        QCOMPARE(popup->PopupStatus->geometry(), QRect(0, 407, 357, 19));
        QCOMPARE(panel->geometry(), QRect(0, 0, 257, 217));
    }

    void popupIsKeptOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("panelPlace");
        QTest::addColumn<QPoint>("expected");
        // Board image centred at (200, 100) on the 1024 x 768 screen; popup 257 x 326.
        QTest::newRow("off the left and top") << QPoint(-100, -100) << QPoint(0, 0);
        // Moved with the board image, the place would be (905, 567); it is pulled back until the
        // popup's right and bottom edges meet those of the screen, at (767, 442).
        QTest::newRow("off the right and bottom") << QPoint(900, 600) << QPoint(1024 - 257, 768 - 326);
        // The move by (5, -33) gives (269, -25), so only the top is corrected and x stays as it
        // was.
        QTest::newRow("on the screen") << QPoint(264, 8) << QPoint(269, 0);
    }

    void popupIsKeptOnTheScreen()
    {
        QFETCH(QPoint, panelPlace);
        QFETCH(QPoint, expected);
        Board board;
        TRadioPanel *panel = board.addPanel({panelPlace, QSize(257, 217)});
        TBoardHighlight *highlight = board.addHighlight({105, 284, 111, 109}, u"Mode"_s, htSettings, panel);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        QCOMPARE(highlight->popup()->pos(), expected);
    }

    void reopenedPopupKeepsTheUsersPlaceAndSize()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({264, 108, 257, 217});
        TBoardHighlight *highlight = board.addHighlight({105, 284, 111, 109}, u"Mode"_s, htSettings, panel);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        TPopupForm *popup = highlight->popup();
        // Larger than the popup's minimum of 257 x 326, so the size is accepted as given.
        popup->setGeometry(QRect(40, 50, 300, 400));
        popup->close();
        highlight->MouseEnter(0);
        // The same window comes back; neither the panel's place nor the first size is applied to
        // it a second time.
        QCOMPARE(highlight->popup(), popup);
        QCOMPARE(popup->geometry(), QRect(40, 50, 300, 400));
    }

    void escapeActsAsDone()
    {
        Board board;
        TBoardHighlight *highlight = board.addHighlight({70, 70, 30, 30}, u"Alone"_s);
        QVERIFY(board.show());
        highlight->MouseEnter(0);
        // Pinned first, so that it is the key that closes the popup and not the pointer.
        highlight->Click();
        QTest::keyClick(highlight->popup(), Qt::Key_Escape);
        QCOMPARE(stateOf(*highlight), u"closed"_s);
    }

    void activationBringsTheGroupToTheFront()
    {
        Board board;
        TBoardHighlight *first = board.addHighlight({70, 70, 30, 30}, u"Twin"_s);
        TBoardHighlight *between = board.addHighlight({80, 80, 30, 30}, u"Other"_s);
        TBoardHighlight *second = board.addHighlight({200, 70, 30, 30}, u"Twin"_s);
        QVERIFY(board.show());
        first->MouseEnter(0);
        QApplication::setActiveWindow(first->popup()); // the group's one popup becomes active
        QTRY_VERIFY(first->popupActive());
        QVERIFY(second->popupActive());
        QVERIFY(!between->popupActive());
        // The order of a widget's children is their stacking order, the last being on top. Both
        // twins move above the highlight that lay between them and keep their own order.
        const QObjectList order = board.image->children();
        QCOMPARE(order.indexOf(between), order.size() - 3);
        QCOMPARE(order.indexOf(first), order.size() - 2);
        QCOMPARE(order.indexOf(second), order.size() - 1);
    }

    void panelOfAnotherGroupIsRefused()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({0, 0, 100, 100});
        TBoardHighlight *owner = board.addHighlight({70, 70, 30, 30}, u"&Load"_s, htSettings, panel);
        TBoardHighlight *member = board.addHighlight({170, 70, 30, 30}, u"&Load"_s, htSettings, panel);
        // Differs from the others by the "&" only. Groups compare titles as written, so this is
        // another group and the panel, already taken, is refused.
        TBoardHighlight *stranger = board.addHighlight({270, 70, 30, 30}, u"Load"_s, htSettings, panel);
        QCOMPARE(owner->radioPanel(), panel);
        QCOMPARE(member->radioPanel(), panel);
        QVERIFY(stranger->radioPanel() == nullptr);
    }

    void startTourPinsTheFirstHighlightsPopup()
    {
        Board board;
        TRadioPanel *panel = board.addPanel({20, 30, 200, 100});
        TBoardHighlight *first = board.addHighlight({46, 367, 42, 24}, u"Position"_s, htSettings, panel);
        board.image->setFirst(first);
        QVERIFY(board.show());
        QSignalSpy clicks(first, &TBoardHighlight::clicked);
        QCursor::setPos(outside());
        TStartTourEvent message(0);
        // sendEvent() handles the event before it returns, so the results can be compared at once.
        QCoreApplication::sendEvent(board.image, &message);
        QCOMPARE(clicks.count(), 1);
        // The tour's start acts as a click and not as a hover: the popup stays open although the
        // pointer is elsewhere.
        QCOMPARE(stateOf(*first), u"held"_s);
        QVERIFY(first->lit());
    }

    // A press on the board between the circles changes nothing: no popup opens, closes or is
    // held, and no circle lights or loses its light.
    void aPressBetweenTheCirclesChangesNothing_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("nothing open, left button") << false << Qt::LeftButton;
        QTest::newRow("a popup held, left button") << true << Qt::LeftButton;
        QTest::newRow("a popup held, right button") << true << Qt::RightButton;
    }

    void aPressBetweenTheCirclesChangesNothing()
    {
        QFETCH(bool, held);
        QFETCH(Qt::MouseButton, button);
        Board board;
        TBoardHighlight *first =
            board.addHighlight({40, 100, 65, 65}, u"&Load"_s, htSettings, board.addPanel({20, 30, 200, 100}));
        TBoardHighlight *other =
            board.addHighlight({200, 100, 65, 65}, u"&Mode"_s, htOptions, board.addPanel({20, 300, 200, 100}));
        // Makes the first highlight known to the board image, which would let a press on the board
        // reach it if presses were passed on.
        board.image->setFirst(first);
        QVERIFY(board.show());
        QCursor::setPos(outside());
        if (held) {
            other->MouseEnter(0);
            other->Click();
            // The pointer has left by the time of the press, so the popup is open only because it
            // is held.
            other->MouseLeave(0);
        }
        const QStringList before{stateOf(*first), stateOf(*other)};
        const QList<bool> litBefore{first->lit(), other->lit()};

        // The circles cover x from 40 to 104 and from 200 to 264, so x = 150 hits the bare board,
        // at a height that both of them share.
        QTest::mouseClick(board.image, button, {}, QPoint(150, 130));
        QCOMPARE(QStringList({stateOf(*first), stateOf(*other)}), before);
        QCOMPARE(QList<bool>({first->lit(), other->lit()}), litBefore);
    }
};

QTEST_MAIN(TestBoardHighlight)
#include "tst_BoardHighlight.moc"
