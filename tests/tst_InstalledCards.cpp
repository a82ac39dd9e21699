// The installed-cards feature, with the fake driver library on the library search path: its
// GetNumCards counts what FAKE_TLVWDM_CARDS says. EXPECT_DRIVER tells which library the run
// has: "ready" (unset: the complete one), "lacking" (one without an entry point) or "none".
#include "CardSearch.h"
#include "HelpForm.h"
#include "MessageBox.h"
#include "PCIForm.h"
#include "SupporterFixture.h"
#include "TLVWDM.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Gives each menu item as "top > item" in display order, for example "&File > &Exit". It walks the
// whole menu bar, not just File, so a command that landed in another menu would show up in the
// comparison too.
QStringList fileMenu(const QMainWindow &form)
{
    QStringList items;
    // A menu bar action may have no menu behind it; menu() is then null and the action is passed
    // over.
    for (const QAction *top : form.menuBar()->actions())
        if (top->menu())
            for (const QAction *item : top->menu()->actions())
                items << top->text() + u" > "_s + item->text();
    return items;
}

} // namespace

// Except for the bare search, the tests follow one order: put the card count in the environment,
// build a Program, give the supporter its OnGetCardString handler, then call start(). The handler
// has to be there before start(), because the set-up run from there asks for the cards and fills
// the window; with no handler the feature is absent, as the last test shows. The variable stays
// set for the process, so a test that depends on the count sets it again.
class TestInstalledCards : public QObject
{
    Q_OBJECT

private slots:
    // The search alone, without the driver library or a window: every card is asked once, in
    // order, and only the lines that say something count.
    void theSearchAsksEachCardOnceInOrder()
    {
        // Both lists are filled from the lambdas by reference: asked records the card numbers in
        // the order of the calls, found the lines passed on.
        QList<int> asked;
        QStringList found;
        const QStringList lines{QString(), u"at 300"_s, QString(), u"at 340"_s};
        // Cards 0 and 2 answer with an empty string, cards 1 and 3 with text, so a search that
        // stopped at the first empty or the first useful answer would be caught.
        const bool any = FindCards(int(lines.size()), [&](int card) { asked << card; return lines[card]; },
                                   [&](const QString &line) { found << line; });
        QVERIFY(any);
        QCOMPARE(asked, (QList<int>{0, 1, 2, 3}));
        // The empty answers of cards 0 and 2 are dropped rather than reported as blank lines.
        QCOMPARE(found, (QStringList{u"at 300"_s, u"at 340"_s}));
        // A count of zero must give false without a call to either function; "never" would
        // otherwise land in found.
        QVERIFY(!FindCards(0, [&](int card) { asked << card; return u"never"_s; }, [&](const QString &line) { found << line; }));
        // Still the four entries of the first search: the second one asked nobody.
        QCOMPARE(asked.size(), 4);
    }

    void cardsAreListedOneLineEach_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heading");
        // The middle card has no line, which lets the first row show that the text has no blank
        // line between its neighbours.
        const QStringList three{u"KX8-SER at 300"_s, QString(), u"KX8-SER at 340"_s};
        QTest::newRow("three cards, one without a line")
            << 3 << three << false << u"KX8-SER at 300\nKX8-SER at 340"_s << u"KX8-SER Settings Program"_s;
        // The handler could still answer for three cards here, so the result must come from the
        // count and not from the answers.
        QTest::newRow("no card") << 0 << three << false << u"No Card Found"_s << u"No KX8-SER Found"_s;
        // bSeries changes the heading but not the text in the list.
        QTest::newRow("no card, series") << 0 << three << true << u"No Card Found"_s << u"No KX8-SER Series Card Found"_s;
        // A count below zero is treated like no card at all.
        QTest::newRow("a negative count") << -1 << three << false << u"No Card Found"_s << u"No KX8-SER Found"_s;
        // Two cards are counted, but neither says anything, and that reads the same as no card
        // found.
        QTest::newRow("only empty lines") << 2 << QStringList{QString(), QString()} << false << u"No Card Found"_s
                                          << u"No KX8-SER Found"_s;
    }

    void cardsAreListedOneLineEach()
    {
        QFETCH(int, cards);
        QFETCH(QStringList, lines);
        QFETCH(bool, series);
        QFETCH(QString, text);
        QFETCH(QString, heading);
        // Set before the Program exists, so that the count is in place whenever the set-up asks
        // for it.
        qputenv("FAKE_TLVWDM_CARDS", QByteArray::number(cards));
        Program program;
        program.supporter->bSeries = series;
        QList<int> asked;
        // The handler must be called with the supporter itself as sender. Any other sender puts
        // "wrong sender" in the list, and the text comparison below then fails.
        program.supporter->OnGetCardString = [&](QObject *sender, int card) {
            if (sender != program.supporter)
                return u"wrong sender"_s;
            asked << card;
            // value() gives an empty string for an index outside the list, where operator[] would
            // assert.
            return lines.value(card);
        };
        QVERIFY(program.start());
        const TPCIForm *form = program.supporter->pciForm();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), u"KX8-SER Cards installed"_s);
        QCOMPARE(form->PCIMemo->toPlainText(), text);
        QCOMPARE(program.supporter->headerLabel()->text(), heading);
        // Left out for 0 and -1: a list size can't equal -1, and the text and heading already
        // cover those rows.
        if (cards > 0)
            QCOMPARE(asked.size(), cards);
        // The fixed layout adds up: the list takes the top 89 pixels, and the button starts at 97
        // and is 25 high, which ends exactly at the form's height of 122.
        QCOMPARE(form->size(), QSize(305, 122));
        QCOMPARE(form->PCIMemo->geometry(), QRect(0, 0, 305, 89));
        QCOMPARE(form->CloseButton->geometry(), QRect(115, 97, 73, 25));
        // The help text gains this sentence when the feature is present;
        // withoutAHandlerThereIsNoCardFeature checks the opposite.
        QVERIFY(program.supporter->helpForm()->HelpRich->toPlainText().contains(
            u"To see a list of KX8-SER cards installed, click \"Display KX8-SER Cards Installed\" under the File menu."_s));
    }

    // Tahoma 10 points bold; a vertical scroll bar always, none across: a long line wraps.
    void theListsFontAndScrollBars()
    {
        qputenv("FAKE_TLVWDM_CARDS", "2");
        Program program;
        // The 80 letters at the end have no space to break at, so the list must wrap inside a word
        // to avoid a horizontal scroll bar.
        const QString longLine = u"KX8-SER at 300, "_s + QString(80, u'x');
        // Card 0 gives the short line and card 1 the long one.
        program.supporter->OnGetCardString = [&](QObject *, int card) { return card ? longLine : u"one"_s; };
        QVERIFY(program.start());
        const QPlainTextEdit *memo = program.supporter->pciForm()->PCIMemo;
        // Wait for the window to be on screen, so that the scroll bars and the wrapping are
        // checked after the layout has its real width.
        QVERIFY(QTest::qWaitForWindowExposed(memo->window()));
        QCOMPARE(memo->font().family(), u"Tahoma"_s);
        QCOMPARE(memo->font().pointSize(), 10);
        QVERIFY(memo->font().bold());
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->verticalScrollBar()->isVisible());
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
        // A block is a paragraph, not a line on screen, so wrapping leaves this at 2.
        QCOMPARE(memo->document()->blockCount(), 2);
        // The plain-text layout measures its height in lines, so more than 2 for two blocks proves
        // that the long one wrapped.
        QVERIFY(memo->document()->documentLayout()->documentSize().height() > 2); // in lines
    }

    void theCommandStandsAboveExitAndShowsTheWindow()
    {
        qputenv("FAKE_TLVWDM_CARDS", "1");
        Program program;
        program.supporter->OnGetCardString = [](QObject *, int) { return u"one"_s; };
        QVERIFY(program.start());
        // The list is compared whole, which fixes the place of the command, just before Exit, as
        // well as its caption.
        QCOMPARE(fileMenu(program.form), QStringList({u"&File > Display KX8-SER Cards Installed"_s, u"&File > &Exit"_s}));
        TPCIForm *form = program.supporter->pciForm();
        // The window is already open after start(); Escape hides it, so that the later check can
        // only pass through the menu command.
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        program.form.findChild<QAction *>(u"DisplayPCI"_s)->trigger();
        QVERIFY(form->isVisible());
        // Reopening keeps the list that was filled at the start.
        QCOMPARE(form->PCIMemo->toPlainText(), u"one"_s);
    }

    void onlyAMenuCaptionedExactlyFileGetsTheCommand_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("without ampersand") << u"File"_s;
        QTest::newRow("lower case") << u"&file"_s;
    }

    // The caption must equal "&File", ampersand and case included. With another caption the
    // command is left out, but the cards are still searched for and their window still opens.
    void onlyAMenuCaptionedExactlyFileGetsTheCommand()
    {
        QFETCH(QString, caption);
        qputenv("FAKE_TLVWDM_CARDS", "1");
        Program program;
        // The menu is renamed before start(), since that is when the command would be added.
        program.form.menuBar()->actions().constFirst()->setText(caption);
        program.supporter->OnGetCardString = [](QObject *, int) { return u"one"_s; };
        QVERIFY(program.start());
        // For the first row this is "File > &Exit" alone.
        QCOMPARE(fileMenu(program.form), QStringList({caption + u" > &Exit"_s}));
        QVERIFY(program.supporter->pciForm()->isVisible());
    }

    // An exception from the handler does not escape start(), which still returns true. Its text
    // goes to a message box, and the steps that would follow, the heading and the automatic help,
    // do not happen.
    void anErrorFromTheBoardsCodeEndsTheSetUpThere()
    {
        qputenv("FAKE_TLVWDM_CARDS", "2");
        QStringList reported;
        // The answerer stands in for the real box: it notes the text and answers OK, so no modal
        // window holds up the test.
        MessageBox::setAnswerer([&](const MessageBoxRequest &request) {
            reported << request.text;
            return QMessageBox::Ok;
        });
        Program program;
        program.supporter->OnGetCardString = [](QObject *, int) -> QString { throw std::runtime_error("card 0 unreadable"); };
        QVERIFY(program.start());
        // Compared with retries, as the report may come only once the event loop runs. One entry
        // is expected although two cards are counted: the first throw ends the search.
        QTRY_COMPARE(reported, QStringList{u"card 0 unreadable"_s});
        // Removed again because it refers to the local list, which is gone once this test returns.
        MessageBox::setAnswerer({});
        // An empty heading shows that the set-up stopped before the step that writes it.
        QVERIFY(program.supporter->headerLabel()->text().isEmpty());
        // Help does not open by itself: nothing is pending and the timer is stopped.
        QVERIFY(!program.supporter->showHelpPending());
        QCOMPARE(runningPeriod(*program.supporter), 0);
        QVERIFY(!program.supporter->helpForm()->isVisible());
    }

    // The cards are counted only when the driver library is ready: a library that lacks an
    // entry point is passed over, though its GetNumCards would count three.
    void theDriverLibraryDecidesWhetherCardsAreCounted()
    {
        // Comes from whoever launches the run, because the library is chosen by the search path
        // and not from inside the test.
        const QString driver = qEnvironmentVariable("EXPECT_DRIVER", u"ready"_s);
        qputenv("FAKE_TLVWDM_CARDS", "3");
        Program program;
        QList<int> asked;
        program.supporter->OnGetCardString = [&](QObject *, int card) {
            asked << card;
            return u"KX8-SER %1"_s.arg(card);
        };
        QVERIFY(program.start());
        // The run has the library it claims to have.
        QCOMPARE(TLVWDM::DriverReady, driver == u"ready"_s);
        // With the "lacking" library the pointer is resolved although DriverReady is false, so a
        // check of the pointer alone would not be enough to decide on counting.
        QCOMPARE(TLVWDM::GetNumCards != nullptr, driver != u"none"_s);

        const bool ready = driver == u"ready"_s;
        // Unless the library is ready, the handler must not be called at all.
        QCOMPARE(asked, ready ? QList<int>({0, 1, 2}) : QList<int>());
        QCOMPARE(program.supporter->pciForm()->PCIMemo->toPlainText(),
                 ready ? u"KX8-SER 0\nKX8-SER 1\nKX8-SER 2"_s : u"No Card Found"_s);
        // A missing or incomplete library looks to the user like a machine without cards: the same
        // text, the same heading, and the window still opens.
        QCOMPARE(program.supporter->headerLabel()->text(),
                 ready ? u"KX8-SER Settings Program"_s : u"No KX8-SER Found"_s);
        QVERIFY(program.supporter->pciForm()->isVisible());
    }

    // Without OnGetCardString there is no window, no menu command and no help sentence. The
    // heading is the ordinary one, not "No KX8-SER Found", because nobody looked for cards.
    void withoutAHandlerThereIsNoCardFeature()
    {
        Program program;
        QVERIFY(program.start());
        QVERIFY(!program.supporter->pciForm());
        QCOMPARE(fileMenu(program.form), QStringList({u"&File > &Exit"_s}));
        QVERIFY(!program.supporter->helpForm()->HelpRich->toPlainText().contains(u"cards installed"_s));
        QCOMPARE(program.supporter->headerLabel()->text(), u"KX8-SER Settings Program"_s);
    }
};

// The tests create widgets, so they need the main function that makes a QApplication. The moc
// include follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestInstalledCards)
#include "tst_InstalledCards.moc"
