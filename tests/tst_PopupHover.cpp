// The pointer crossing between a highlight and its popup, with a real window manager.
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PopupForm.h"
#include "RadioPanel.h"

#include <QCursor>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Moves the real pointer and waits to see whether a highlight's popup opens, stays or closes.
// Board holds a window with a picture, a radio panel and a highlight on the picture that is tied
// to the panel. show() comes first, since it parks the pointer outside and waits for the layout.
// Points are in screen coordinates, and inPopup() needs a popup, so the tests hover the highlight
// before they use it.
struct Board
{
    QWidget form;
    TBoardImage *image;
    TRadioPanel *panel;
    TBoardHighlight *highlight;

    Board()
        : image(new TBoardImage(&form))
        , panel(new TRadioPanel(&form))
        , highlight(new TBoardHighlight(image))
    {
        form.setGeometry(0, 0, 800, 600);
        image->setAutoSize(false);
        image->setGeometry(195, 133, 400, 400);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        image->setStretch(true);
        image->setPicture(picture);
        panel->setGeometry(500, 20, 200, 100); // the popup opens away from the highlight
        highlight->setGeometry(100, 100, 65, 65);
        highlight->setTitle(u"Hover"_s);
        highlight->setRadioPanel(panel);
    }

    bool show()
    {
        QCursor::setPos(away());
        form.show();
        // Exposure alone is not enough: the pointer waits until the image reports a design offset
        // other than 0.
        return QTest::qWaitForWindowExposed(&form) && QTest::qWaitFor([&] { return image->designLeft() != 0; });
    }

    // Beyond the 800 by 600 window placed at the screen's origin, so it lies over neither the
    // highlight nor the form.
    QPoint away() const { return {1010, 750}; }
    QPoint onHighlight() const { return highlight->mapToGlobal(highlight->rect().center()); }
    QPoint inPopup() const { return highlight->popup()->frameGeometry().center(); }
};

} // namespace

class TestPopupHover : public QObject
{
    Q_OBJECT

private slots:
    void pointerIntoThePopupKeepsItUntilItLeaves()
    {
        Board board;
        QVERIFY(board.show());
        QCursor::setPos(board.onHighlight());
        QTRY_VERIFY(board.highlight->popup() && board.highlight->popup()->isVisible());
        QVERIFY(board.highlight->lit());
        QTRY_VERIFY(board.highlight->popupActive()); // the shown popup is the active window

        QCursor::setPos(board.inPopup());
        // Entering the popup pins it without a click; closeOnLeave() is what still lets it close
        // when the pointer goes.
        QTRY_VERIFY(board.highlight->pinned());
        QVERIFY(board.highlight->popup()->closeOnLeave());
        QVERIFY(board.highlight->popup()->isVisible());

        QCursor::setPos(board.away());
        QTRY_VERIFY(!board.highlight->popup()->isVisible());
        QVERIFY(!board.highlight->lit());
        QTRY_VERIFY(!board.highlight->popupActive());
    }

    void leavingElsewhereCloses()
    {
        Board board;
        QVERIFY(board.show());
        QCursor::setPos(board.onHighlight());
        QTRY_VERIFY(board.highlight->popup() && board.highlight->popup()->isVisible());
        QCursor::setPos(board.away());
        QTRY_VERIFY(!board.highlight->popup()->isVisible());
        QVERIFY(!board.highlight->lit());
    }

    void aClickedHighlightsPopupStaysWhenThePointerLeavesBoth()
    {
        Board board;
        QVERIFY(board.show());
        QCursor::setPos(board.onHighlight());
        QTRY_VERIFY(board.highlight->popup() && board.highlight->popup()->isVisible());
        QTest::mouseClick(board.highlight, Qt::LeftButton, {}, board.highlight->rect().center());
        // The click pins the highlight before the pointer enters the popup, which is the
        // difference from the first test.
        QVERIFY(board.highlight->pinned());
        TPopupForm *popup = board.highlight->popup();
        QCursor::setPos(board.inPopup());
        // Waiting for the pointer to arrive, and then to go, proves that the popup really was left
        // before its state is checked.
        QTRY_VERIFY(popup->underMouse());
        QCursor::setPos(board.away());
        QTRY_VERIFY(!popup->underMouse());
        // Held, the popup does not follow the pointer to close once it is past the frame.
        QVERIFY(!popup->closeOnLeave());
        QVERIFY(popup->isVisible());
        QVERIFY(board.highlight->lit());
    }
};

QTEST_MAIN(TestPopupHover)
#include "tst_PopupHover.moc"
