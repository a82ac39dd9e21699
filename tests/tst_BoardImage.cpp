/*
 * Tests the board panel through its public properties, its geometry and the pixels it draws. Tests
 * of drawing and sizing use a panel without a parent, painted into an image, while the centring
 * tests need a shown window, because the panel notes its layout position and moves only once it is
 * painted. The two-colour picture links the pixel tests: the place where red turns to blue tells
 * how the picture was placed and scaled. Each test builds its own panel, so no state passes from
 * one to the next.
 */
#include "BoardImage.h"
#include "StartTourEvent.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

// A picture whose left half is red and right half blue, so that stretching can be told from
// tiling or cropping.
QImage twoColourPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    // The right half takes the remainder of an odd width, 7 and 8 columns for a width of 15.
    // Together the two fills must cover the image, because QImage leaves new pixels uninitialised.
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    return image;
}

QImage rendered(TBoardImage &panel)
{
    QImage image(panel.size(), QImage::Format_RGB32);
    image.fill(Qt::green); // never a colour of the panel: shows anything left unpainted
    panel.render(&image);
    return image;
}

// A top-level window (no frame on the test screen) holding one panel at the laid-out place.
struct Window
{
    QWidget form;
    TBoardImage *panel;

    // The form is declared before the panel, so it already exists when its address is passed as
    // the parent.
    Window(QSize formSize, QRect panelBounds)
        : panel(new TBoardImage(&form))
    {
        form.resize(formSize);
        panel->setAutoSize(false);
        panel->setGeometry(panelBounds);
    }
    // Exposure alone is not enough, since the recorded position is what shows that the panel has
    // painted. A left of 0 means "not recorded yet", so a test must lay the panel out at a nonzero
    // left or this wait times out and returns false.
    bool showAndWaitForPaint()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form) && QTest::qWaitFor([&] { return panel->designLeft() != 0; });
    }
};

} // namespace

class TestBoardImage : public QObject
{
    Q_OBJECT

private slots:
    void constructionDefaults()
    {
        TBoardImage panel;
        QCOMPARE(panel.size(), QSize(105, 105));
        QVERIFY(panel.autoSize());
        QVERIFY(panel.scale());
        QVERIFY(panel.centerOnForm());
        QVERIFY(!panel.stretch());
        QVERIFY(!panel.center());
        QVERIFY(!panel.transparent());
        QCOMPARE(panel.aspect(), 1.0);
        QCOMPARE(panel.designLeft(), 0);
        QCOMPARE(panel.designTop(), 0);
        QVERIFY(panel.first() == nullptr);
        QVERIFY(panel.menu() == nullptr);
    }

    void firstPaintRecordsTheLayoutPositionThenCentres()
    {
        Window window({800, 600}, {195, 133, 400, 400});
        QVERIFY(window.showAndWaitForPaint());
        QCOMPARE(window.panel->designLeft(), 195);
        QCOMPARE(window.panel->designTop(), 133);
        // Half the space left over: (800 - 400) / 2 = 200 and (600 - 400) / 2 = 100.
        QCOMPARE(window.panel->pos(), QPoint(200, 100));

        window.form.resize(600, 500);
        // The new position may come only after events are processed, hence the retrying compare.
        // The recorded position must stay at the first layout and not follow the centred one.
        QTRY_COMPARE(window.panel->pos(), QPoint(100, 50));
        QCOMPARE(window.panel->designLeft(), 195);
        QCOMPARE(window.panel->designTop(), 133);
    }

    void centringTruncatesTowardZero()
    {
        Window window({395, 393}, {10, 20, 400, 400});
        QVERIFY(window.showAndWaitForPaint());
        // The form is smaller than the panel, so the space is negative: -5 / 2 gives -2 and -7 / 2
        // gives -3. Rounding down would give -3 and -4.
        QCOMPARE(window.panel->pos(), QPoint(-2, -3));
    }

    void withoutCenterOnFormThePanelStays()
    {
        Window window({800, 600}, {195, 133, 400, 400});
        window.panel->setCenterOnForm(false);
        QVERIFY(window.showAndWaitForPaint());
        QCOMPARE(window.panel->pos(), QPoint(195, 133));
    }

    void pictureChangeSetsAspectAndAutoSize()
    {
        TBoardImage panel;
        panel.setMaximumSize(400, 400);
        panel.setPicture(twoColourPicture({600, 638}));
        // The aspect is height over width, taken from the picture and not from the panel, which
        // the maximum size makes square here.
        QCOMPARE(panel.aspect(), 638.0 / 600.0);
        QCOMPARE(panel.size(), QSize(400, 400)); // auto-size stays within the constraints

        panel.setPicture(twoColourPicture({300, 200}));
        QCOMPARE(panel.size(), QSize(300, 200));
        // A null picture has no ratio or size to take over, so the aspect and the panel size stay
        // as the last picture left them, but the panel no longer counts as opaque.
        panel.setPicture(QImage());
        QCOMPARE(panel.aspect(), 200.0 / 300.0);
        QCOMPARE(panel.size(), QSize(300, 200));
        QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void writingAnEqualValueRunsNothing()
    {
        // With auto-size on, every picture change sizes the panel to the picture: a panel
        // resized by hand shows whether a write ran the change.
        TBoardImage panel;
        panel.setPicture(twoColourPicture({300, 200}));
        panel.resize(100, 100);
        // These four writes repeat the defaults, so the hand-set 100 by 100 must survive. The
        // write of a different value further down brings back 300 by 200.
        panel.setStretch(false);
        panel.setCenter(false);
        panel.setTransparent(false);
        panel.setScale(true);
        QCOMPARE(panel.size(), QSize(100, 100));

        panel.setStretch(true);
        QCOMPARE(panel.size(), QSize(300, 200));
    }

    void stretchCoversThePanel()
    {
        TBoardImage panel;
        panel.setAutoSize(false);
        panel.resize(100, 100);
        panel.setStretch(true);
        panel.setPicture(twoColourPicture({20, 10}));
        QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(panel.DestRect(), QRect(0, 0, 100, 100));

        // Smoothing blends the two colours only around the middle column.
        const QImage image = rendered(panel);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Neither colour contains green, so any green here would come from the fill or the
                // background showing through.
                QCOMPARE(qGreen(pixel), 0);
                QVERIFY(qAbs(qRed(pixel) + qBlue(pixel) - 255) <= 1);
                // The 20 columns grow five times, which puts the colour change at x = 50. The ten
                // columns from 45 to 54 are left free for blending.
                if (x < 45 || x >= 55)
                    QCOMPARE(pixel, x < 45 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            }
    }

    // A picture given as its shown copy draws that copy as it is and reloads its full-size
    // pixels only when they are asked for, once.
    void shownCopyIsDrawnAndTheFullPictureReloadedOnlyWhenAsked()
    {
        const QImage full = twoColourPicture({300, 200});
        const QImage shown = full.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int reloads = 0;
        TBoardImage panel;
        panel.setAutoSize(false);
        panel.resize(100, 100);
        panel.setStretch(true);
        panel.setPicture(full.size(), shown, [&] {
            ++reloads;
            return full;
        });
        QCOMPARE(panel.picture().width(), 300);
        QCOMPARE(panel.picture().height(), 200);
        QCOMPARE(panel.aspect(), 200.0 / 300.0);
        QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));

        // An exact match shows that the copy was not scaled again, and the count after it that
        // drawing did not call the loader.
        QCOMPARE(rendered(panel), shown);
        QCOMPARE(reloads, 0);
        QCOMPARE(panel.picture().image(), full);
        QCOMPARE(panel.picture().image(), full);
        QCOMPARE(reloads, 1);
        // At two device pixels a pixel the panel smooths from the full-size pixels.
        QCOMPARE(panel.PaintedArea(panel.rect(), 2.0).size(), QSize(200, 200));
        // The 200 by 200 result needs more pixels than the 100 by 100 copy has, yet the count
        // stays at 1 because the full picture is already loaded.
        QCOMPARE(reloads, 1);

        // With an empty size the loader must never run, even when the image is asked for.
        panel.setPicture(QSize(), QImage(), [&] {
            ++reloads;
            return full;
        });
        QVERIFY(panel.picture().isEmpty());
        QVERIFY(panel.picture().image().isNull());
        QCOMPARE(reloads, 1);
    }

    void smallPictureLeavesTheBackground_data()
    {
        QTest::addColumn<bool>("center");
        QTest::addColumn<QRect>("pictureRect");
        QTest::newRow("top-left") << false << QRect(0, 0, 40, 30);
        // Centred offsets in the 100 by 100 panel: (100 - 40) / 2 = 30 and (100 - 30) / 2 = 35.
        QTest::newRow("centred") << true << QRect(30, 35, 40, 30);
    }

    void smallPictureLeavesTheBackground()
    {
        QFETCH(bool, center);
        QFETCH(QRect, pictureRect);
        TBoardImage panel;
        panel.setAutoSize(false);
        panel.resize(100, 100);
        panel.setCenter(center);
        panel.setPicture(twoColourPicture(pictureRect.size()));
        // The panel may claim opaque painting only when the picture covers it; here it must fill
        // the rest with the palette's button colour.
        QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(panel.DestRect(), pictureRect);

        const QImage image = rendered(panel);
        const QRgb background = panel.palette().color(QPalette::Button).rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QPoint at(x, y);
                if (!pictureRect.contains(at))
                    QCOMPARE(image.pixel(at), background);
                else
                    QCOMPARE(image.pixel(at), x - pictureRect.left() < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            }
    }

    void pictureAsLargeAsThePanelIsOpaqueUnlessTransparent()
    {
        TBoardImage panel;
        panel.setAutoSize(false);
        panel.resize(100, 100);
        // Covering is enough, an exact fit is not needed: the picture is 20 rows taller than the
        // panel.
        panel.setPicture(twoColourPicture({100, 120}));
        QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));
        panel.setTransparent(true);
        QVERIFY(panel.picture().transparent());
        QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void startTourMessageIsTakenWithoutAFirstHighlight()
    {
        TBoardImage panel;
        TStartTourEvent message;
        // sendEvent passes on the handler's result, so true means the panel took the message. It
        // is delivered at once and not deleted, which lets it live on the stack.
        QVERIFY(QCoreApplication::sendEvent(&panel, &message));
    }
};

// Runs the private slots in order of declaration, using the slot ending in _data for the rows of
// its test. The moc file has to be included below because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(TestBoardImage)
#include "tst_BoardImage.moc"
