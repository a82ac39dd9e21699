#include "BoardImage.h"
#include "BoardPhotograph.h"
#include "MessageBox.h"
#include "template.h"

#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QStringList menuCaptions(const QMenuBar &bar)
{
    QStringList captions;
    for (const QAction *menuAction : bar.actions()) {
        captions << menuAction->text();
        for (const QAction *item : menuAction->menu()->actions())
            captions << u"  "_s + item->text();
    }
    return captions;
}

// Everything a window-state change must leave alone.
struct Settings
{
    int designLeft;
    int designTop;
    bool stretch;
    bool autoSize;
    QSize panelSize;
    QSize pictureSize;
    QStringList menus;
    bool operator==(const Settings &) const = default;
};

Settings settingsOf(const TMainForm &form)
{
    const TBoardImage &panel = *form.BoardImage1;
    return {panel.designLeft(), panel.designTop(), panel.stretch(),      panel.autoSize(),
            panel.size(),       panel.picture().image().size(),  menuCaptions(*form.MainMenu1)};
}

// The panel stands centred on the main window's outer size.
QPoint centredPosition(const TMainForm &form)
{
    const QSize outer = form.frameGeometry().size();
    return {(outer.width() - 400) / 2, (outer.height() - 400) / 2};
}

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        TMainForm form;
        QCOMPARE(form.windowTitle(), u"Setup"_s);
        QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(form.font().family(), u"MS Sans Serif"_s);
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(menuCaptions(*form.MainMenu1),
                 QStringList({u"&File"_s, u"  &Exit"_s, u"&Help"_s, u"  H&ow to use this program"_s,
                              u"  &Technical Support"_s}));

        const TBoardImage &panel = *form.BoardImage1;
        QCOMPARE(panel.parentWidget(), form.centralWidget());
        QCOMPARE(panel.geometry(), QRect(195, 133, 400, 400));
        QCOMPARE(panel.maximumSize(), QSize(400, 400));
        QVERIFY(panel.stretch());
        QVERIFY(!panel.autoSize());
        QVERIFY(panel.centerOnForm());
        QCOMPARE(panel.menu(), form.MainMenu1);
        QCOMPARE(panel.picture().image().size(), QSize(600, 638));
        QCOMPARE(panel.aspect(), 638.0 / 600.0);
        QVERIFY(form.testAttribute(Qt::WA_WState_Created)); // the creation handler made the window
    }

    void startsMaximisedWithThePanelCentred()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isMaximized());
        QCOMPARE(form.frameGeometry(), QRect(0, 0, 1024, 768));
        QTRY_COMPARE(form.BoardImage1->designLeft(), 195);
        QCOMPARE(form.BoardImage1->designTop(), 133);
        QTRY_COMPARE(form.BoardImage1->pos(), QPoint(312, 184));
    }

    void windowStateChangesLeaveEverySettingAlone()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.BoardImage1->designLeft(), 195);
        const Settings before = settingsOf(form);

        for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowNoState, Qt::WindowMaximized,
                                            Qt::WindowNoState}) {
            form.setWindowState(state);
            QTest::qWait(20);
            QVERIFY(settingsOf(form) == before);
            if (state != Qt::WindowMinimized)
                QTRY_COMPARE(form.BoardImage1->pos(), centredPosition(form));
        }
    }

    void exitEndsTheEventLoopWithCodeZero()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTimer::singleShot(0, &form, [&form] { form.Exit2->trigger(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }

    void damagedPhotographIsReportedAndLeftEmpty()
    {
        QStringList shown;
        MessageBox::setAnswerer([&shown](const MessageBoxRequest &request) {
            shown << request.text;
            return QMessageBox::Ok;
        });
        const QImage picture = decodeBoardPhotograph(QByteArrayView("not a photograph"));
        MessageBox::setAnswerer({});

        QVERIFY(picture.isNull());
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().contains(u"Not a JPEG file"_s), qPrintable(shown.front()));
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_MainForm.moc"
