// The program in a Wayland session that offers XWayland: it runs through X11, where it may place
// its popups, and a popup's frame lands where its panel was laid out. Run by run-under-weston;
// the popup is opened from its menu item, as pointer moves sent through XTEST end this Xwayland.
#include "Application.h"
#include "Fonts.h"
#include "HighlightMenuItem.h"
#include "RandomUse.h"
#include "WindowGeometry.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestWaylandSession : public QObject
{
    Q_OBJECT

private slots:
    void runsThroughXWayland()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    }

    void popupFrameLandsAtItsLaidOutPlace()
    {
        installFontSubstitutes();
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.BoardImage1->designLeft() != 0);
        QAction *item = nullptr;
        for (QAction *top : form.menuBar()->actions())
            if (top->text() == u"&Settings"_s)
                for (QAction *action : top->menu()->actions())
                    if (action->text() == u"Protocol/&Mode"_s)
                        item = action;
        QVERIFY(item);
        // The panel's laid-out place on the main window, moved as far as the board image has.
        const TBoardImage *board = form.BoardImage1;
        const QPoint laidOut = QPoint(264, 8) + board->pos() - QPoint(board->designLeft(), board->designTop());
        item->trigger();
        TPopupForm *popup = form.ModeHighlight->popup();
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTRY_VERIFY(!WindowGeometry::of(*popup).frameExtents().isNull());
        QTRY_COMPARE(popup->frameGeometry().topLeft(), laidOut);
    }
};

int main(int argc, char **argv)
{
    const bool throughX11 = Application::preferX11UnderWayland();
    Application application(argc, argv);
    if (!throughX11)
        qWarning("no Wayland session with XWayland was found");
    TestWaylandSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WaylandSession.moc"
