// Calibration runs driven by the supporter's timer through the event loop, with the message
// boxes answered by the test.
#include "HelpForm.h"
#include "MessageBox.h"
#include "SupporterFixture.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A board's calibration controls: a list of eight channels, a run button whose click stops the
// run and a control hidden during the run, registered through the variables that hold them.
struct Calibration
{
    Program program;
    QListWidget *list;
    QPushButton *button;
    QWidget *hidden;
    QList<MessageBoxRequest> boxes;
    QList<QMessageBox::StandardButton> answers;
    int begun = 0;
    QList<int> stepPeriods; // the timer's period as each step begins
    int stops = 0;
    int starts = 0;

    Calibration()
        : list(new QListWidget(program.form.centralWidget()))
        , button(new QPushButton(u"Stop"_s, program.form.centralWidget()))
        , hidden(new QWidget(program.form.centralWidget()))
    {
        for (int channel = 0; channel < 8; ++channel)
            list->addItem(QString());
        program.supporter->AddCalibEntry({&list, &button, &hidden, 0});
        QObject::connect(button, &QPushButton::clicked, [this] { ++stops; });
        program.supporter->setOnBeginCalib([this](QObject *) {
            ++begun;
            stepPeriods << runningPeriod(*program.supporter);
        });
        program.supporter->OnStartButtonClick = [this](QObject *) { ++starts; };
        MessageBox::setAnswerer([this](const MessageBoxRequest &request) {
            boxes << request;
            return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
        });
    }
    ~Calibration() { MessageBox::setAnswerer({}); }

    // Started once the help window has opened by itself.
    bool startRun()
    {
        if (!program.start() || !QTest::qWaitFor([&] { return program.supporter->helpForm()->isVisible(); }))
            return false;
        program.supporter->SetCalibrating(true);
        return true;
    }

    QStringList lines() const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
};

// Readings that report channel `good` as good (none when -1).
TSetupSupporter::TCalibEvent readings(int good, QList<int> *asked = nullptr)
{
    return [good, asked](QObject *, quint8 channel, bool &itsAllBad) {
        if (asked)
            *asked << channel;
        if (channel == good)
            itsAllBad = false;
        return u"reading %1"_s.arg(channel);
    };
}

} // namespace

class TestCalibrationRun : public QObject
{
    Q_OBJECT

private slots:
    // Every registered list gets every channel's line, and every registered control is hidden.
    void aStepWritesEveryChannelInOrder()
    {
        Calibration run;
        auto *secondList = new QListWidget(run.program.form.centralWidget());
        for (int channel = 0; channel < 8; ++channel)
            secondList->addItem(QString());
        auto *secondHidden = new QWidget(run.program.form.centralWidget());
        run.program.supporter->AddCalibEntry({&secondList, nullptr, &secondHidden, 0});
        QList<int> asked;
        run.program.supporter->OnGetCalibString = readings(3, &asked);
        QVERIFY(run.startRun());
        QTRY_VERIFY(run.begun >= 1);
        QCOMPARE(asked.mid(0, 8), QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(run.lines().first(), u"Channel 0\treading 0"_s);
        QCOMPARE(run.lines().last(), u"Channel 7\treading 7"_s);
        for (int channel = 0; channel < 8; ++channel)
            QCOMPARE(secondList->item(channel)->text(), run.lines().at(channel));
        QVERIFY(run.hidden->isHidden());
        QVERIFY(secondHidden->isHidden());
        QVERIFY(run.boxes.isEmpty()); // one good channel: no failure
        QVERIFY(run.program.supporter->calibrating());
        QTRY_VERIFY(run.begun >= 3); // the run goes on, a step per tick
        run.program.supporter->SetCalibrating(false);
        QCOMPARE(run.button->text(), u"Stop"_s); // switched off by board code: buttons unchanged
    }

    void noGoodChannelAsksToRetry()
    {
        Calibration run;
        run.program.supporter->OnGetCalibString = readings(-1);
        run.answers = {QMessageBox::Retry};
        QVERIFY(run.startRun());
        QTRY_COMPARE(run.boxes.size(), 1);
        const MessageBoxRequest box = run.boxes.first();
        QCOMPARE(box.caption, u"Total A/D failure"_s);
        QCOMPARE(box.text, u"Total A/D failure. The card may not be installed, or it may be installed at a "
                           "different base address."_s);
        QCOMPARE(box.buttons, QMessageBox::Retry | QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Cancel);
        QCOMPARE(box.icon, QMessageBox::Warning);

        QVERIFY(run.program.supporter->calibrating());
        QTRY_COMPARE(run.boxes.size(), 2); // Retry: the next step, a tick later, fails again
        QCOMPARE(run.stepPeriods, QList<int>({100, 100}));
        QVERIFY(!run.program.supporter->calibrating()); // Cancel
        QCOMPARE(run.button->text(), u"Start"_s);
        run.button->click(); // a Start button now: the run's Stop handler is gone
        QCOMPARE(run.starts, 1);
        QCOMPARE(run.stops, 0);
    }

    void endingARunLeavesButtonsAloneWithoutChangeButtons()
    {
        Calibration run;
        run.program.supporter->ChangeButtons = false;
        run.program.supporter->OnGetCalibString = readings(-1);
        QVERIFY(run.startRun());
        QTRY_COMPARE(run.boxes.size(), 1);
        QVERIFY(!run.program.supporter->calibrating());
        QCOMPARE(run.button->text(), u"Stop"_s);
        run.button->click();
        QCOMPARE(run.starts, 0);
        QCOMPARE(run.stops, 1);
    }

    void noChannelsMeansEveryStepFails()
    {
        Calibration run;
        run.program.supporter->Channels = 0;
        QList<int> asked;
        run.program.supporter->OnGetCalibString = readings(0, &asked);
        QVERIFY(run.startRun());
        QTRY_COMPARE(run.boxes.size(), 1);
        QVERIFY(asked.isEmpty());
        QCOMPARE(run.lines(), QStringList(8, QString()));
    }

    void withoutAReadingHandlerTheRunEndsWithAWarning()
    {
        Calibration run;
        QVERIFY(run.startRun());
        QTRY_COMPARE(run.boxes.size(), 1);
        QCOMPARE(run.begun, 1); // called in the failing step too
        QCOMPARE(run.boxes.first().caption, u"OnGetCalibString Not Assigned"_s);
        QCOMPARE(run.boxes.first().text, u"Error: calibration begun, but OnGetCalibString isn't assigned."_s);
        QCOMPARE(run.boxes.first().buttons, QMessageBox::Ok);
        QVERIFY(!run.program.supporter->calibrating());
        QCOMPARE(run.button->text(), u"Start"_s);
    }

    void anEmptyRegistryStillCallsTheHandlers()
    {
        Program program;
        int begun = 0;
        QList<int> asked;
        program.supporter->setOnBeginCalib([&](QObject *) { ++begun; });
        program.supporter->OnGetCalibString = readings(2, &asked);
        QVERIFY(program.start());
        QTRY_VERIFY(program.supporter->helpForm()->isVisible());
        program.supporter->SetCalibrating(true);
        QTRY_VERIFY(begun >= 1);
        QCOMPARE(asked.mid(0, 8), QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
        program.supporter->SetCalibrating(false);
    }

    void aRunStartedWhileHelpIsPendingStepsOnTheSecondTick()
    {
        Calibration run;
        run.program.supporter->OnGetCalibString = readings(0);
        QVERIFY(run.program.start());
        run.program.supporter->SetCalibrating(true);
        QTRY_VERIFY(run.program.supporter->helpForm()->isVisible());
        QCOMPARE(run.begun, 0); // the first tick only showed help
        QTRY_COMPARE(run.begun, 1);
        run.program.supporter->SetCalibrating(false);
    }

    void theVariablesAreReadAtEveryUse()
    {
        Calibration run;
        run.program.supporter->OnGetCalibString = readings(0);
        QVERIFY(run.startRun());
        QTRY_VERIFY(run.begun >= 1);
        QListWidget *first = run.list;
        auto *second = new QListWidget(run.program.form.centralWidget());
        for (int channel = 0; channel < 8; ++channel)
            second->addItem(QString());
        run.list = second;
        QTRY_COMPARE(second->item(5)->text(), u"Channel 5\treading 5"_s);
        run.program.supporter->SetCalibrating(false);
        QCOMPARE(first->count(), 8);
    }

    // A registered list with fewer items than the channels: the step ends at the first channel
    // that list lacks, with an error that names it, and the run goes on.
    void aListShorterThanTheChannelsIsReported_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("five items") << 5;
        QTest::newRow("none") << 0;
    }

    void aListShorterThanTheChannelsIsReported()
    {
        QFETCH(int, items);
        Calibration run;
        auto *shortList = new QListWidget(run.program.form.centralWidget());
        for (int channel = 0; channel < items; ++channel)
            shortList->addItem(QString());
        run.program.supporter->AddCalibEntry({&shortList, nullptr, nullptr, 0});
        run.program.supporter->OnGetCalibString = readings(0);
        QVERIFY(run.startRun());
        QTRY_VERIFY(!run.boxes.isEmpty());
        QCOMPARE(run.boxes.first().text, u"List index out of bounds (%1)"_s.arg(items));
        QStringList written;
        for (int channel = 0; channel < 8; ++channel)
            written << (channel <= items ? u"Channel %1\treading %1"_s.arg(channel) : QString());
        QCOMPARE(run.lines(), written); // the first list has its line of the failing channel too
        QVERIFY(run.program.supporter->calibrating());
        run.program.supporter->SetCalibrating(false);
    }

    void anErrorInAStepIsReportedAndTheRunGoesOn()
    {
        Calibration run;
        int steps = 0;
        run.program.supporter->OnGetCalibString = [&](QObject *, quint8 channel, bool &itsAllBad) -> QString {
            if (channel == 0 && ++steps == 1)
                throw std::runtime_error("the card did not answer");
            itsAllBad = false;
            return u"fine"_s;
        };
        QVERIFY(run.startRun());
        QTRY_COMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().text, u"the card did not answer"_s);
        QVERIFY(run.program.supporter->calibrating());
        QTRY_COMPARE(run.lines().first(), u"Channel 0\tfine"_s); // the next tick is a full step
        run.program.supporter->SetCalibrating(false);
    }
};

QTEST_MAIN(TestCalibrationRun)
#include "tst_CalibrationRun.moc"
