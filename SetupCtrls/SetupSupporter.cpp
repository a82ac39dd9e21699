// The setup supporter's one-time set-up at the first idle moment, and its timer, whose ticks
// show the help window once and then step a calibration run.
#include "SetupSupporter.h"

#include "HelpText.h"
#include "MessageBox.h"
#include "StartupPhase.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int TimerPeriod = 100;    // milliseconds
constexpr int FirstPaintWait = 500; // milliseconds
} // namespace

TSetupSupporter::TSetupSupporter(QWidget *owner)
    : QObject(owner)
    , FOwner(owner)
    , FTimerWindow(new QTimer(this))
{
    FTimerWindow->setInterval(TimerPeriod);
    connect(FTimerWindow, &QTimer::timeout, this, &TSetupSupporter::TimerWndProc);
}

TSetupSupporter::~TSetupSupporter()
{
    FCalibrating = false;
    FTimerWindow->stop();
}

void TSetupSupporter::InstallIdleHandler()
{
    if (FIdleHandlerInstalled)
        return;
    FIdleHandlerInstalled = true;
    // The first idle moment: the event loop about to wait for more events, or the main window's
    // first paint done, whichever comes first. The set-up then runs as the loop's next piece of
    // work, after the window is on the screen.
    connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock, this,
            &TSetupSupporter::FirstIdle, Qt::SingleShotConnection);
    FOwner->installEventFilter(this);
}

// A shown main window waits for its first paint (the loop blocks for it), and the set-up would
// hold that paint up: it waits for the paint too, or a while should none come (a window shown
// minimised is not painted).
void TSetupSupporter::FirstIdle()
{
    if (FOwner->isVisible())
        QTimer::singleShot(FirstPaintWait, this, &TSetupSupporter::QueueAppIdle);
    else
        QueueAppIdle();
}

bool TSetupSupporter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FOwner && event->type() == QEvent::Paint) {
        FOwner->removeEventFilter(this);
        QueueAppIdle();
    }
    return QObject::eventFilter(watched, event);
}

void TSetupSupporter::QueueAppIdle()
{
    if (FAppIdleQueued)
        return;
    FAppIdleQueued = true;
    QTimer::singleShot(0, this, &TSetupSupporter::AppIdle);
}

// An error raised by board code while the windows are built (a card's line, say) ends the
// set-up there and is reported; the program goes on.
void TSetupSupporter::AppIdle()
{
    runGuarded([this] { BuildWindows(); });
}

QString TSetupSupporter::CardName() const
{
    return UseCardNameB ? CardNameB : CardNameA;
}

void TSetupSupporter::BuildWindows()
{
    const StartupPhase phase("one-time set-up");
    const QString cardName = CardName();
    BuildHeading();
    BuildHelpForm(cardName);
    BuildTechForm();
    const bool found = OnGetCardString ? BuildCardList(cardName) : true;
    FHeaderLabel->setText(MakeHeadingCaption(cardName, bSeries, found));
    FShowHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::UpdateTimer()
{
    FTimerWindow->stop();
    if (FCalibrating || FShowHelpPending)
        FTimerWindow->start();
}

// An error in a tick is reported like any unhandled error, and the timer keeps its state.
void TSetupSupporter::TimerWndProc()
{
    runGuarded([this] { TimerTick(); });
}

void TSetupSupporter::TimerTick()
{
    if (!FShowHelpPending) {
        CalibrationStep();
        return;
    }
    ShowHelp();
    FShowHelpPending = false;
    UpdateTimer();
}

void TSetupSupporter::CloseButtonClick(QObject *sender)
{
    if (const auto *control = qobject_cast<const QWidget *>(sender); control && control->parentWidget())
        control->parentWidget()->hide();
}
