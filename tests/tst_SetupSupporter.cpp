#include "HelpForm.h"
#include "MessageBox.h"
#include "PopupForm.h"
#include "SupporterFixture.h"
#include "TechForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QScopeGuard>
#include <QTextEdit>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A board image in name only: the help window's Start accepts derived classes.
class TDerivedBoardImage : public TBoardImage
{
    Q_OBJECT
public:
    using TBoardImage::TBoardImage;
};

// Calls back at every event of one type that reaches the watched object (every object, when
// it is the application), before the object handles it.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, QEvent::Type type, std::function<void(QObject *)> onEvent)
        : FType(type)
        , FOnEvent(std::move(onEvent))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == FType)
            FOnEvent(watched);
        return false;
    }

private:
    QEvent::Type FType;
    std::function<void(QObject *)> FOnEvent;
};

} // namespace

class TestSetupSupporter : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        QWidget owner;
        TSetupSupporter supporter(&owner);
        QVERIFY(supporter.CompanyName.isEmpty());
        QCOMPARE(supporter.Channels, quint8(8));
        QVERIFY(supporter.ChangeButtons);
        QVERIFY(supporter.bSeries);
        QVERIFY(!supporter.UseCardNameB);
        QVERIFY(!supporter.MultiPort);
        QCOMPARE(runningPeriod(supporter), 0);
        QVERIFY(!supporter.helpForm());
        QVERIFY(!supporter.headerLabel());
    }

    // Both the first idle moment and the main window's first paint ask for the set-up, and the
    // application becomes idle many times: it runs once. Only an event loop that blocks while it
    // waits, as the program's does, has idle moments; the test's own waits never block.
    void setUpOnceAtTheFirstIdleMoment()
    {
        Program program;
        program.supporter->InstallIdleHandler();
        QVERIFY(program.start());
        // The program's own blocking loop, until the set-up has run and for longer than the first
        // idle moment waits for a first paint, so that both could ask for it.
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (program.supporter->helpForm() && clock.elapsed() > 1000)
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(program.form.findChildren<THelpForm *>().size(), 1);
        QCOMPARE(program.form.findChildren<TTechForm *>().size(), 1);
        QCOMPARE(program.form.centralWidget()->findChildren<QLabel *>(u"HeaderLabel"_s).size(), 1);
    }

    // The set-up would hold up the main window's first paint: the window is painted first,
    // even when the event loop waits for the paint.
    void theMainWindowIsPaintedBeforeTheSetUp()
    {
        Program program;
        bool helpBeforeFirstPaint = true;
        bool painted = false;
        EventWatch watch(&program.form, QEvent::Paint, [&](QObject *) {
            if (!painted)
                helpBeforeFirstPaint = program.supporter->helpForm() != nullptr;
            painted = true;
        });
        program.supporter->InstallIdleHandler();
        program.form.show();
        // The program's own loop, which blocks while it waits for the window's first paint.
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (program.supporter->helpForm())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(program.supporter->helpForm());
        QVERIFY(painted);
        QVERIFY(!helpBeforeFirstPaint);
    }

    // The heading label and the help text's heading and note follow the supporter's settings.
    void headingLabel_data()
    {
        QTest::addColumn<QString>("cardNameA");
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("cardNameB");
        QTest::addColumn<bool>("multiPort");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("helpHeading");
        QTest::newRow("board") << u"KX8-SER"_s << false << false << true << u"KX8-SER Settings Program"_s
                               << u"TELVA KX8-SER Settings Program"_s;
        QTest::newRow("series, one port") << u"KX8-SER"_s << true << false << false
                                          << u"KX8-SER Series Settings Program"_s
                                          << u"TELVA KX8-SER Series Settings Program"_s;
        QTest::newRow("card name B") << u"KX8-SER"_s << false << true << true << u"KX8-SER/B Settings Program"_s
                                     << u"TELVA KX8-SER/B Settings Program"_s;
        QTest::newRow("markup in the card name: shown as written")
            << u"<i>KX8</i>"_s << false << false << true << u"<i>KX8</i> Settings Program"_s
            << u"TELVA <i>KX8</i> Settings Program"_s;
    }

    void headingLabel()
    {
        QFETCH(QString, cardNameA);
        QFETCH(bool, series);
        QFETCH(bool, cardNameB);
        QFETCH(bool, multiPort);
        QFETCH(QString, caption);
        QFETCH(QString, helpHeading);
        Program program;
        program.supporter->CardNameA = cardNameA;
        program.supporter->bSeries = series;
        program.supporter->UseCardNameB = cardNameB;
        program.supporter->MultiPort = multiPort;
        QVERIFY(program.start());
        const QLabel *heading = program.supporter->headerLabel();
        QCOMPARE(heading->text(), caption);
        // Every character shows, as the help window shows it: markup would take the tags out.
        QVERIFY(heading->sizeHint().width() >= heading->fontMetrics().horizontalAdvance(caption));
        QCOMPARE(heading->objectName(), u"HeaderLabel"_s);
        QCOMPARE(heading->geometry(), QRect(0, 0, program.form.centralWidget()->width(), heading->fontMetrics().height()));
        QVERIFY(heading->font().bold());
        QCOMPARE(heading->font().pointSize(), 18);
        QVERIFY(heading->alignment() & Qt::AlignHCenter);
        QVERIFY(heading->isVisible());
        const QString help = program.supporter->helpForm()->HelpRich->toPlainText();
        QCOMPARE(help.section(u'\n', 0, 0), helpHeading);
        QCOMPARE(help.contains(u"Note: Make sure to set the jumpers for each option group"_s), multiPort);
    }

    void helpWindowLayout()
    {
        Program program;
        QVERIFY(program.start());
        const THelpForm *help = program.supporter->helpForm();
        QCOMPARE(help->windowTitle(), u"Instructions for Settings utility"_s);
        QVERIFY(help->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(help->HelpLabel->text(), u"How to use this program"_s);
        QVERIFY(help->HelpRich->isReadOnly());
        QCOMPARE(help->HelpRich->palette().color(QPalette::Base), QColor(0xDD, 0xDD, 0xDD));
        QVERIFY(help->StartButton->isDefault());
        // 305 x 138 laid out, grown by 1.28 for the 1024 x 768 screen.
        QCOMPARE(help->size(), QSize(390, 177));
        // Shown, the Start button centred under the text at 305 x 138 (66, 105) is kept in the
        // middle and at the bottom by its anchors; the text and the heading take the rest.
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->StartButton->geometry(), QRect(108, 144, 173, 25));
        QCOMPARE(help->HelpRich->geometry(), QRect(0, 24, 390, 112));
        QCOMPARE(help->HelpLabel->width(), 390);
        QVERIFY(help->HelpRich->toPlainText().startsWith(u"TELVA KX8-SER Settings Program"_s));
        QCOMPARE(help->HelpRich->textCursor().position(), 0); // the text shows from its start
    }

    // The faces the layout was drawn with, under a light-on-dark theme: the heading stays black,
    // the help window's label takes the theme's text colour.
    void labelFontsAndColours_data()
    {
        QTest::addColumn<bool>("inHelp");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("heading") << false << u"HeaderLabel"_s << u"Tahoma"_s << 18 << QColor(Qt::black);
        QTest::newRow("help label") << true << u"HelpLabel"_s << u"Verdana"_s << 12 << QColor(Qt::white);
    }

    void labelFontsAndColours()
    {
        QFETCH(bool, inHelp);
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(QColor, colour);
        const QPalette theme = QApplication::palette();
        const auto restoreTheme = qScopeGuard([&] { QApplication::setPalette(theme); });
        QPalette dark = theme;
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        Program program;
        QVERIFY(program.start());
        const QWidget *window = inHelp ? static_cast<QWidget *>(program.supporter->helpForm()) : &program.form;
        const auto *label = window->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().pointSize(), points);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    }

    void helpSizeByScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("client");
        QTest::newRow("640 x 480, never smaller") << QSize(640, 480) << QSize(305, 138);
        QTest::newRow("800 x 600") << QSize(800, 600) << QSize(305, 138);
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QSize(390, 177);
        QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(521, 236);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(732, 331);
        QTest::newRow("1920 x 800, the height decides") << QSize(1920, 800) << QSize(542, 245);
    }

    void helpSizeByScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, client);
        QCOMPARE(THelpForm::ScaledToScreen({305, 138}, screen), client);
    }

    // The help window opens from a tick of the 100 ms timer, once: the timer stops with it.
    void helpOpensByItselfOnceFromTheTimer()
    {
        Program program;
        program.form.move(40, 30); // away from the screen's corner, where the centre would not tell
        std::optional<int> periodAtShow;
        EventWatch watch(qApp, QEvent::Show, [&](QObject *watched) {
            if (watched == program.supporter->helpForm())
                periodAtShow = runningPeriod(*program.supporter);
        });
        QVERIFY(program.start());
        const THelpForm *help = program.supporter->helpForm();
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(periodAtShow, 100);
        QVERIFY(!program.supporter->showHelpPending());
        QCOMPARE(runningPeriod(*program.supporter), 0);

        // Centred over the main window the first time.
        const QRect main = program.form.frameGeometry();
        QCOMPARE(help->pos(), QPoint((main.width() - help->width()) / 2 + main.left(),
                                     (main.height() - help->height()) / 2 + main.top()));
    }

    void theHelpCommandShowsOneWindowWhereItWasLast()
    {
        Program program;
        QVERIFY(program.start());
        THelpForm *help = program.supporter->helpForm();
        QTRY_VERIFY(help->isVisible());
        help->move(30, 40);
        help->hide();
        // It opens by itself once only: nothing is pending and the timer is stopped.
        QVERIFY(!program.supporter->showHelpPending());
        QCOMPARE(runningPeriod(*program.supporter), 0);
        QVERIFY(!help->isVisible());
        program.supporter->ShowHelp();
        program.supporter->ShowHelp();
        QVERIFY(help->isVisible());
        QCOMPARE(help->pos(), QPoint(30, 40));
        QCOMPARE(program.form.findChildren<THelpForm *>().size(), 1);
    }

    void startAndEscapeHideHelpAndPinTheFirstPopup_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Start") << false;
        QTest::newRow("Escape") << true;
    }

    void startAndEscapeHideHelpAndPinTheFirstPopup()
    {
        QFETCH(bool, escape);
        Program program;
        QVERIFY(program.start());
        THelpForm *help = program.supporter->helpForm();
        QTRY_VERIFY(help->isVisible());
        if (escape)
            QTest::keyClick(help, Qt::Key_Escape);
        else
            help->StartButton->click();
        QVERIFY(!help->isVisible());
        QVERIFY(program.position->popup() && program.position->popup()->isVisible());
        QVERIFY(program.position->pinned());
    }

    // Enter and Return in the help window click Start, wherever the focus is in it.
    void enterInHelpActsAsStart_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("Return on Start") << u"StartButton"_s << int(Qt::Key_Return);
        QTest::newRow("Enter on Start") << u"StartButton"_s << int(Qt::Key_Enter);
        QTest::newRow("Return in the help text") << u"HelpRich"_s << int(Qt::Key_Return);
        QTest::newRow("Enter in the help text") << u"HelpRich"_s << int(Qt::Key_Enter);
    }

    void enterInHelpActsAsStart()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        Program program;
        QVERIFY(program.start());
        THelpForm *help = program.supporter->helpForm();
        QTRY_VERIFY(help->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help));
        QWidget *focused = help->findChild<QWidget *>(focus);
        focused->setFocus();
        QCOMPARE(help->focusWidget(), focused);
        QTest::keyClick(focused, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(!help->isVisible());
        QVERIFY(program.position->popup() && program.position->popup()->isVisible());
        QVERIFY(program.position->pinned());
    }

    // Start walks the client area's own children for the board image; one that is not among them
    // takes no tour, and Start only hides the help window.
    void startWithoutABoardImageOnlyHidesHelp_data()
    {
        QTest::addColumn<bool>("inAPanel");
        QTest::newRow("no board image in the window") << false;
        QTest::newRow("the board image one level down") << true;
    }

    void startWithoutABoardImageOnlyHidesHelp()
    {
        QFETCH(bool, inAPanel);
        Program program;
        QWidget elsewhere;
        program.image->setParent(inAPanel ? new QWidget(program.form.centralWidget()) : &elsewhere);
        QStringList reported;
        MessageBox::setAnswerer([&](const MessageBoxRequest &request) {
            reported << request.text;
            return QMessageBox::Ok;
        });
        const auto restore = qScopeGuard([] { MessageBox::setAnswerer({}); });
        QVERIFY(program.start());
        THelpForm *help = program.supporter->helpForm();
        QTRY_VERIFY(help->isVisible());
        help->StartButton->click();
        QVERIFY(!help->isVisible());
        QVERIFY(!program.position->popup());
        QVERIFY(!program.position->lit());
        QCOMPARE(reported, QStringList());
        QVERIFY(program.form.isVisible());
    }

    // A board image of a class derived from the board image's takes the tour.
    void startFindsADerivedBoardImage()
    {
        QMainWindow form;
        form.setCentralWidget(new QWidget(&form));
        form.resize(800, 600);
        auto *image = new TDerivedBoardImage(form.centralWidget());
        image->setAutoSize(false);
        image->setGeometry(195, 133, 400, 400);
        auto *first = new TBoardHighlight(image);
        first->setGeometry(46, 367, 42, 24);
        first->setTitle(u"Position"_s);
        image->setFirst(first);
        TSetupSupporter supporter(&form);
        supporter.InstallIdleHandler();
        form.show();
        QVERIFY(QTest::qWaitFor([&] { return supporter.helpForm(); }));
        QTRY_VERIFY(supporter.helpForm()->isVisible());
        supporter.helpForm()->StartButton->click();
        QVERIFY(first->popup() && first->popup()->isVisible());
        QVERIFY(first->pinned());
    }

    void theCloseBoxOnlyHidesHelp()
    {
        Program program;
        QVERIFY(program.start());
        THelpForm *help = program.supporter->helpForm();
        QTRY_VERIFY(help->isVisible());
        help->close();
        QVERIFY(!help->isVisible());
        QVERIFY(!program.position->popup());
    }

    void techSupportWindow()
    {
        Program program;
        QVERIFY(program.start());
        TTechForm *tech = program.supporter->techForm();
        QCOMPARE(tech->windowTitle(), u"Technical Support"_s);
        QCOMPARE(tech->size(), QSize(305, 122));
        QCOMPARE(tech->TechMemo->geometry(), QRect(0, 0, 305, 89));
        QCOMPARE(tech->CloseButton->geometry(), QRect(116, 97, 73, 25));
        const QString text = tech->TechMemo->toPlainText();
        QVERIFY(text.contains(u"You can call us between 8 am and 5 pm Pacific Time at 1-800-555-0142 for any of your product questions.\n\nIn order"_s));
        QVERIFY(text.contains(u"have the TELVA product manual"_s));

        program.supporter->ShowTechSupport();
        QVERIFY(QTest::qWaitForWindowExposed(tech));
        // The window's own font; a vertical scroll bar always, none across: the lines wrap.
        QCOMPARE(tech->TechMemo->font(), tech->font());
        QVERIFY(tech->TechMemo->isReadOnly());
        QVERIFY(tech->TechMemo->verticalScrollBar()->isVisible());
        QVERIFY(!tech->TechMemo->horizontalScrollBar()->isVisible());
        const QTextDocument *document = tech->TechMemo->document();
        QVERIFY(document->documentLayout()->documentSize().height() > document->blockCount()); // in lines
        QTest::keyClick(tech, Qt::Key_Escape);
        QVERIFY(!tech->isVisible());
        program.supporter->ShowTechSupport();
        tech->CloseButton->click();
        QVERIFY(!tech->isVisible());
    }
};

QTEST_MAIN(TestSetupSupporter)
#include "tst_SetupSupporter.moc"
