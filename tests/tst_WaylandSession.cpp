// The program in a Wayland session that offers XWayland: it runs through X11, where window
// managers that serve XWayland as X window managers let it place its popups, and its windows and
// popups come up. Run by run-under-weston; the popup is opened from its menu item, as pointer
// moves sent through XTEST end this Xwayland. Weston's own shell places X windows as it places
// its own, so where the popup lands is not checked here.
#include "Application.h"
#include "Fonts.h"
#include "HighlightMenuItem.h"
#include "RandomUse.h"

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

    void popupOpensFromItsMenuItem()
    {
        installFontSubstitutes();
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction *item = nullptr;
        for (QAction *top : form.menuBar()->actions())
            if (top->text() == u"&Settings"_s)
                for (QAction *action : top->menu()->actions())
                    if (action->text() == u"Protocol/&Mode"_s)
                        item = action;
        QVERIFY(item);
        item->trigger();
        TPopupForm *popup = form.ModeHighlight->popup();
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QVERIFY(form.ModeHighlight->pinned());
        QVERIFY(item->isChecked());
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
