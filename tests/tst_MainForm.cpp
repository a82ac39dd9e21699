/*
 * Checks the finished main window: its menus and layout, the highlights over the board picture
 * with their panels and popups, the supporter's settings, the start-up, the way it exits and the
 * photograph it shows. Tests that look at construction alone don't show the form, while those
 * about positions, first paint or start-up show it and wait, since that work happens in the event
 * loop. Positions come in two kinds: design coordinates, which stay fixed, and the actual place of
 * the board panel, which follows the window size. The expected numbers for the maximised window
 * assume a screen of 1024 by 768.
 */
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PopupForm.h"
#include "HelpForm.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "SupporterFixture.h"
#include "TechForm.h"
#include "BoardPhotograph.h"
#include "template.h"
#include "JpegDecoder.h"
#include "MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Flattens the menu bar into one list: each menu's caption, then its items indented by two spaces.
// A separator has no text and appears as the two spaces alone.
QStringList menuCaptions(const QMenuBar &bar)
{
    QStringList captions;
    for (const QAction *menuAction : bar.actions()) {
        captions << menuAction->text();
        // menu() is used without a check, so each action on the bar must carry a menu.
        for (const QAction *item : menuAction->menu()->actions())
            captions << u"  "_s + item->text();
    }
    return captions;
}

// Everything a window-state change must leave alone.
struct Settings
{
    // These are the design coordinates, not pos(): the actual position does change with the window
    // and is checked separately.
    int designLeft;
    int designTop;
    bool stretch;
    bool autoSize;
    QSize panelSize;
    QSize pictureSize;
    QStringList menus;
    // The generated comparison covers the members one by one, so a new member takes part without
    // further code.
    bool operator==(const Settings &) const = default;
};

Settings settingsOf(const TMainForm &form)
{
    const TBoardImage &panel = *form.BoardImage1;
    // The values fill Settings in the order of its members; the two lists have to be changed
    // together.
    return {panel.designLeft(), panel.designTop(), panel.stretch(),      panel.autoSize(),
            panel.size(),       panel.picture().image().size(),  menuCaptions(*form.MainMenu1)};
}

// The panel stands centred on the main window's outer size.
QPoint centredPosition(const TMainForm &form)
{
    // Uses the outer size with the frame and the panel's fixed 400 by 400. For a window of 1024 by
    // 768 it gives (312, 184).
    const QSize outer = form.frameGeometry().size();
    return {(outer.width() - 400) / 2, (outer.height() - 400) / 2};
}

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    // The form is not shown here, so the sizes and places are still those of the design, before
    // the window is maximised and the panel centred.
    void layout()
    {
        TMainForm form;
        QCOMPARE(form.windowTitle(), u"Setup"_s);
        QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(form.font().family(), u"MS Sans Serif"_s);
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(menuCaptions(*form.MainMenu1),
                 QStringList({u"&File"_s, u"  &Open..."_s, u"  &Save"_s, u"  Save &As..."_s, u"  Open &Recent"_s,
                              u"  &Compare With..."_s, u"  Board &Details..."_s, u"  "_s, u"  &Save Settings Sheet..."_s,
                              u"  Print Pre&view..."_s, u"  &Print Settings Sheet..."_s, u"  "_s, u"  &Exit"_s, u"&Help"_s, u"  H&ow to use this program"_s, u"  &Technical Support"_s,
                                  u"  &About KX8-SER Settings"_s}));
        // The captions alone can't tell a separator from an item with an empty text, so the two
        // empty entries, at 6 and 10, are checked by kind.
        QVERIFY(form.File1->actions().at(6)->isSeparator());
        QVERIFY(form.File1->actions().at(10)->isSeparator());
        QCOMPARE(form.SaveSettingsSheet1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(form.PrintSettingsSheet1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(form.Exit2->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // The menu bar keeps the desktop's menu font, not the small layout font.
        QCOMPARE(form.MainMenu1->font(), QApplication::font(form.MainMenu1));
        // Makes the comparison above mean something: if the application's menu font were the
        // layout font, it would pass even with the wrong font set.
        QVERIFY(form.MainMenu1->font().family() != u"MS Sans Serif"_s);

        const TBoardImage &panel = *form.BoardImage1;
        QCOMPARE(panel.parentWidget(), form.centralWidget());
        QCOMPARE(panel.geometry(), QRect(195, 133, 400, 400));
        QCOMPARE(panel.maximumSize(), QSize(400, 400));
        QVERIFY(panel.stretch());
        QVERIFY(!panel.autoSize());
        QVERIFY(panel.centerOnForm());
        QCOMPARE(panel.menu(), form.MainMenu1);
        // The picture reports the photograph's full size although the panel that shows it is 400
        // by 400.
        QCOMPARE(panel.picture().image().size(), QSize(600, 638));
        // Height divided by width, about 1.063.
        QCOMPARE(panel.aspect(), 638.0 / 600.0);
        QVERIFY(form.testAttribute(Qt::WA_WState_Created)); // the creation handler made the window
    }

    void highlights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("panel");
        // Turns the plain strings into QString and the type into int, which the columns hold, so
        // THighlightType needs no registration with the test framework. The name serves both as
        // the row's label and as the object name to look up.
        const auto row = [](const char *name, QRect bounds, const QString &title, THighlightType type, const char *panel) {
            QTest::newRow(name) << QString::fromLatin1(name) << bounds << title << int(type) << QString::fromLatin1(panel);
        };
        row("ModeHighlight", {105, 284, 111, 109}, u"Protocol/&Mode"_s, htSettings, "ModePanel");
        // LoadHighlight0 and LoadHighlight1 share one panel, LoadPanel;
        // everyCircleOpensItsPopupAtItsPlace relies on this.
        row("LoadHighlight0", {72, 74, 31, 256}, u"&Load"_s, htSettings, "LoadPanel");
        row("COMHighlight0", {8, 94, 27, 217}, u"Serial Ports A-D"_s, htOptions, "COMPanel0");
        row("LoadHighlight1", {297, 80, 31, 247}, u"&Load"_s, htSettings, "LoadPanel");
        row("PositionHighlight", {46, 367, 42, 24}, u"Position"_s, htSettings, "PositionPanel");
        row("COMHighlight1", {361, 94, 31, 216}, u"Serial Ports E-H"_s, htOptions, "COMPanel1");
    }

    void highlights()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(QString, title);
        QFETCH(int, type);
        QFETCH(QString, panel);
        TMainForm form;
        // Looked up by object name below the board panel, so this also checks that the highlight
        // is named and placed under the right parent.
        const auto *highlight = form.BoardImage1->findChild<TBoardHighlight *>(name);
        QVERIFY(highlight);
        QCOMPARE(highlight->geometry(), bounds);
        QCOMPARE(highlight->title(), title);
        QCOMPARE(int(highlight->highlightType()), type);
        QCOMPARE(highlight->radioPanel()->objectName(), panel);
        QVERIFY(highlight->createPopup());
    }

    // findChildren() returns siblings in the order of the parent's child list, so changing the
    // order in which the form creates them breaks this test.
    void highlightsAndPanelsInCreationOrder()
    {
        TMainForm form;
        const QList<TBoardHighlight *> highlights = form.BoardImage1->findChildren<TBoardHighlight *>();
        QCOMPARE(highlights, QList<TBoardHighlight *>({form.ModeHighlight, form.LoadHighlight0, form.COMHighlight0,
                                                       form.LoadHighlight1, form.PositionHighlight, form.COMHighlight1}));
        const QList<TRadioPanel *> panels = form.centralWidget()->findChildren<TRadioPanel *>();
        QCOMPARE(panels, QList<TRadioPanel *>({form.PositionPanel, form.ModePanel, form.COMPanel0, form.LoadPanel,
                                               form.COMPanel1}));
        // The first highlight is set apart from the creation order: PositionHighlight is created
        // fifth, yet it is the one the help tour opens.
        QCOMPARE(form.BoardImage1->first(), form.PositionHighlight);
    }

    // The bounds are design coordinates. Each entry of lines is one paragraph, and an empty one
    // stands for a blank line between two.
    void panels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("PositionPanel")
            << u"PositionPanel"_s << QRect(488, 488, 313, 97)
            << QStringList{u"The DIP switch MUST be set to reflect the board's position relative to the processor "
                           "board. For more information please see the manual."_s};
        QTest::newRow("ModePanel") << u"ModePanel"_s << QRect(264, 8, 257, 217)
                                   << QStringList{u"These jumpers are used to set the protocol for each port."_s,
                                                  QString(),
                                                  u"Ports G and H are shown the same above, but ports can be set "
                                                  "differently."_s};
        // The negative left is intended: the panel is a hidden description whose place is used for
        // the popup, so it may reach beyond the window's edge.
        QTest::newRow("COMPanel0") << u"COMPanel0"_s << QRect(-88, 416, 273, 9)
                                   << QStringList{u"Connector P1 contains serial ports A-D."_s};
        QTest::newRow("LoadPanel")
            << u"LoadPanel"_s << QRect(8, 40, 137, 217)
            << QStringList{u"The Term jumpers are used to apply load to the balanced lines. This is not used in "
                           "RS-232 mode; in 2-wire RS-485 mode, TX Term controls both; otherwise, TX and RX can be "
                           "set separately."_s,
                           QString(), u"Ports A and B are shown the same above, but ports can be set differently."_s};
        QTest::newRow("COMPanel1") << u"COMPanel1"_s << QRect(608, 328, 273, 9)
                                   << QStringList{u"Connector P2 contains serial ports E-H."_s};
    }

    void panels()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(QStringList, lines);
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto *panel = form.centralWidget()->findChild<TRadioPanel *>(name);
        QVERIFY(panel);
        // Unlike the board panel, the radio panels do not move with the window size.
        QCOMPARE(panel->geometry(), bounds); // also after the window was maximised
        // The panels stay hidden in the main window; their popups are what the user sees.
        QVERIFY(panel->isHidden());
        QCOMPARE(panel->bevelOuter(), TRadioPanel::bvNone);
        QCOMPARE(panel->memoHeight(), 58);
        QCOMPARE(panel->lines(), lines);
        QCOMPARE(panel->font(), form.font());
    }

    void everyCircleOpensItsPopupAtItsPlace()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The popup's place depends on how far the board panel has moved, so the test waits until
        // the panel is centred.
        QTRY_COMPARE(form.BoardImage1->pos(), QPoint(312, 184));
        form.ModeHighlight->MouseEnter(0);
        const TPopupForm *popup = form.ModeHighlight->popup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->windowTitle(), u"Protocol/Mode"_s);
        // The panel's design position is shifted by as much as the board panel moved from (195,
        // 133) to (312, 184). That is 117 across and 51 down, so (264, 8) becomes (381, 59).
        QCOMPARE(popup->pos(), QPoint(264 + 312 - 195, 8 + 184 - 133));
        QCOMPARE(popup->font(), form.font());
        form.ModeHighlight->popup()->close();

        form.LoadHighlight1->MouseEnter(0);
        QVERIFY(form.LoadHighlight1->popup());
        // Entering one Load circle lights the other one too, as both belong to LoadPanel.
        QVERIFY(form.LoadHighlight0->lit());
    }

    // Before the window is painted the bar has File and Help alone, as layout() shows. The first
    // paint adds Settings and Options between them, sorted by each highlight's type.
    void highlightsListThemselvesInTheMenusAtTheirFirstPaint()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Retried, because exposure does not mean that each highlight has been painted. "&Load"
        // appears once although two highlights carry that title.
        QTRY_COMPARE(menuCaptions(*form.MainMenu1),
                     QStringList({u"&File"_s, u"  &Open..."_s, u"  &Save"_s, u"  Save &As..."_s, u"  Open &Recent"_s,
                                  u"  &Compare With..."_s, u"  Board &Details..."_s, u"  "_s, u"  &Save Settings Sheet..."_s,
                                  u"  Print Pre&view..."_s, u"  &Print Settings Sheet..."_s, u"  "_s, u"  &Exit"_s, u"&Settings"_s, u"  Protocol/&Mode"_s, u"  &Load"_s,
                                  u"  Position"_s, u"&Options"_s, u"  Serial Ports A-D"_s, u"  Serial Ports E-H"_s,
                                  u"&Help"_s, u"  H&ow to use this program"_s, u"  &Technical Support"_s,
                                  u"  &About KX8-SER Settings"_s}));
        // The object names come from the captions without spaces, signs and ampersands, followed
        // by 1: "Protocol/&Mode" gives ProtocolMode1 and "Serial Ports E-H" gives SerialPortsEH1.
        QVERIFY(form.findChild<QMenu *>(u"Settings1"_s));
        QVERIFY(form.findChild<QAction *>(u"ProtocolMode1"_s));
        QVERIFY(form.findChild<QAction *>(u"SerialPortsEH1"_s));
    }

    void theSetupSupporterHasTheBoardsSettings()
    {
        // The form is not shown, so these are the values as its construction leaves them, before
        // the supporter starts its work.
        TMainForm form;
        const TSetupSupporter &supporter = *form.SetSup;
        QCOMPARE(supporter.objectName(), u"SetSup"_s);
        QCOMPARE(supporter.CompanyName, u"TELVA"_s);
        QCOMPARE(supporter.CardNameA, u"KX8-SER"_s);
        QCOMPARE(supporter.CardNameB, u"KX8-SER/B"_s);
        QVERIFY(!supporter.UseCardNameB);
        QCOMPARE(supporter.CallHow, u"between 8 am and 5 pm Pacific Time at 1-800-555-0142"_s);
        QVERIFY(supporter.MultiPort);
        QCOMPARE(supporter.Channels, quint8(8));
        QVERIFY(supporter.ChangeButtons);
        QVERIFY(!supporter.bSeries);
        // With no handlers set, this board has neither the installed-cards window nor the
        // calibration; the next test sees the effect after the start.
        QVERIFY(!supporter.OnGetCardString);
        QVERIFY(!supporter.OnGetCalibString);
        QVERIFY(!supporter.onBeginCalib());
    }

    void atStartTheHeadingShowsAndHelpOpensByItself()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Help opens some time after the window is shown, and its form may not exist yet, so the
        // pointer is tested first on each try.
        QTRY_VERIFY(form.SetSup->helpForm() && form.SetSup->helpForm()->isVisible());
        QCOMPARE(form.SetSup->headerLabel()->text(), u"KX8-SER Settings Program"_s);
        // The labels of the layout and of the supporter's windows show their texts as written.
        for (const QLabel *label : form.findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        QVERIFY(!form.findChild<QAction *>(u"DisplayPCI"_s));
        QVERIFY(!form.SetSup->pciForm());
        QVERIFY(!form.SetSup->calibrating());
        // Zero means that the supporter's timer has stopped after its start-up work.
        QCOMPARE(runningPeriod(*form.SetSup), 0);

        form.SetSup->helpForm()->StartButton->click(); // the tour opens the Position popup, held
        QVERIFY(form.PositionHighlight->popup() && form.PositionHighlight->popup()->isVisible());
        // Pinned is what "held" means for a popup, and the checked menu item reflects it.
        QVERIFY(form.PositionHighlight->pinned());
        QVERIFY(form.findChild<QAction *>(u"Position1"_s)->isChecked());

        form.Howtousethisprogram1->trigger();
        QVERIFY(form.SetSup->helpForm()->isVisible());
        form.TechnicalSupport1->trigger();
        QVERIFY(form.SetSup->techForm()->isVisible());
    }

    void startsMaximisedWithThePanelCentred()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isMaximized());
        // Holds only on a screen of exactly this size and with a window frame that takes no room.
        QCOMPARE(form.frameGeometry(), QRect(0, 0, 1024, 768));
        // Centring moves the widget but must not write back to the design position, from which the
        // popups' places are worked out.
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
        // Taken once the window has settled, as the reference for each change that follows.
        const Settings before = settingsOf(form);

        // Goes from maximised to minimised, back to normal, to maximised and to normal again, so
        // that restoring is tried from both ends.
        for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowNoState, Qt::WindowMaximized,
                                            Qt::WindowNoState}) {
            form.setWindowState(state);
            // Centring is checked in the states where the window is on screen; the settings are
            // checked while it is minimised as well.
            if (state != Qt::WindowMinimized)
                QTRY_COMPARE(form.BoardImage1->pos(), centredPosition(form));
            QVERIFY(settingsOf(form) == before);
        }
    }

    // Through File > Exit or its keys, Ctrl+Q.
    void exitEndsTheEventLoopWithCodeZero_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("menu item") << false;
        QTest::newRow("Ctrl+Q") << true;
    }

    void exitEndsTheEventLoopWithCodeZero()
    {
        QFETCH(bool, byKeys);
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.PositionHighlight->MouseEnter(0);
        form.PositionHighlight->Click(); // a held popup does not keep the program running
        // A shortcut acts in the active window, and the popup opened just before may have taken
        // that place.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Runs once exec() has started. Leaving before that would have no loop to end, and exec()
        // would then go on waiting.
        QTimer::singleShot(0, &form, [&form, byKeys] {
            if (byKeys)
                QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
            else
                form.Exit2->trigger();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // If the exit does not work, the loop ends after five seconds with code 1, so the test
        // fails instead of hanging.
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }

    // Help > About names the program, its version, its licence and how it is started, in a box
    // that shows the text as rich text.
    void aboutTellsTheProgramAndItsLicence()
    {
        QList<MessageBoxRequest> boxes;
        MessageBox::setAnswerer([&boxes](const MessageBoxRequest &request) {
            boxes << request;
            return QMessageBox::Ok;
        });
        TMainForm form;
        form.About1->trigger();
        // Without an answerer the next trigger opens a real message box.
        MessageBox::setAnswerer({});
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, u"About KX8-SER Settings"_s);
        QCOMPARE(boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        const QString text = boxes.first().text;
        for (const QString &part : {u"<h3>KX8-SER Settings</h3>"_s, u"Version "_s + QStringLiteral(SETTINGS_VERSION),
                                    u"kx8-settings"_s, u"installed and run without charge"_s,
                                    u"not be redistributed in modified form without"_s, u"written permission"_s})
            QVERIFY2(text.contains(part), qPrintable(part));

        QString shown;
        // Queued before the trigger, because the modal box keeps control until it is closed; the
        // function runs inside the box's own event loop.
        QTimer::singleShot(0, &form, [&shown] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // If the box is not set to rich text, shown stays empty and the comparison at the
                // end fails.
                if (box->textFormat() == Qt::RichText)
                    shown = box->text();
                // Closes the box; without it trigger() would not return.
                box->accept();
            }
        });
        form.About1->trigger();
        QCOMPARE(shown, text);
    }

    // Decoded and smoothed on a worker or here, the photograph is the same, pixel for pixel;
    // a worker started for another size does not give its picture.
    void photographFromTheWorkerIsTheOneDecodedHere_data()
    {
        QTest::addColumn<QSize>("startedFor");
        QTest::addColumn<QSize>("shownAt");
        QTest::newRow("worker, the size shown") << QSize(400, 400) << QSize(400, 400);
        QTest::newRow("worker, another size") << QSize(300, 300) << QSize(400, 400);
        QTest::newRow("worker, the photograph's own size") << QSize(600, 638) << QSize(600, 638);
        // An invalid QSize stands for a run in which no worker is started.
        QTest::newRow("no worker") << QSize() << QSize(400, 400);
    }

    void photographFromTheWorkerIsTheOneDecodedHere()
    {
        QFETCH(QSize, startedFor);
        QFETCH(QSize, shownAt);
        QFile file(QStringLiteral(BOARD_JPEG_PATH));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage full = decodeJpeg(file.readAll());
        // The expected picture is made here independently: the full decode, scaled smoothly unless
        // the size asked for is the photograph's own.
        const QImage expected = full.size() == shownAt
                                    ? full
                                    : full.scaled(shownAt, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        if (startedFor.isValid())
            startDecodingBoardPhotograph(startedFor);
        // The size asked for here decides the result. In the second row the worker was started for
        // 300 by 300, but 400 by 400 must come back.
        const ShownPhotograph photograph = boardPhotograph(shownAt);
        // The size field gives the photograph's full size, whatever size is shown.
        QCOMPARE(photograph.size, QSize(600, 638));
        QCOMPARE(photograph.shown, expected);
        // Decoding again gives the full photograph, not the scaled one.
        QCOMPARE(redecodeBoardPhotograph(), full);
    }

    void mainWindowShowsTheSmoothedPhotographAndReloadsTheFullOne()
    {
        // The worker is started before the form is built, so that the form can take its result.
        // photographSize() can be asked without a form for this reason.
        startDecodingBoardPhotograph(TMainForm::photographSize());
        TMainForm form;
        const Picture &picture = form.BoardImage1->picture();
        QFile file(QStringLiteral(BOARD_JPEG_PATH));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage full = decodeJpeg(file.readAll());
        QCOMPARE(TMainForm::photographSize(), QSize(400, 400));
        // The 400 by 400 picture must be the smoothly scaled photograph, pixel for pixel.
        QCOMPARE(picture.scaledTo({400, 400}),
                 full.scaled(400, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Asking for the image still yields the full photograph, so showing a smaller one loses no
        // detail.
        QCOMPARE(picture.image(), full);
    }
};

// Windows, menus and message boxes need a QApplication, which this main function creates.
QTEST_MAIN(TestMainForm)
#include "tst_MainForm.moc"
