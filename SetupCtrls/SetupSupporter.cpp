#include "SetupSupporter.h"

#include "Anchors.h"
#include "AutoFit.h"
#include "HelpForm.h"
#include "HelpText.h"
#include "MessageBox.h"
#include "PCIForm.h"
#include "RtfReader.h"
#include "StartupPhase.h"
#include "TLVWDM.h"
#include "TechForm.h"
#include "WindowGeometry.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int TimerPeriod = 100;    // milliseconds
constexpr int FirstPaintWait = 500; // milliseconds
constexpr QSize NewWindowSize(320, 240);
constexpr QSize CloseButtonSize(73, 25);
const QColor HelpBackground(0xDD, 0xDD, 0xDD);

QFont boldFont(const QString &family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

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

void TSetupSupporter::setOnBeginCalib(TNotifyEvent handler)
{
    FOnBeginCalib = std::move(handler);
    UpdateTimer();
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

QWidget *TSetupSupporter::ClientArea() const
{
    const auto *mainWindow = qobject_cast<const QMainWindow *>(FOwner);
    return mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : FOwner;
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

void TSetupSupporter::BuildHeading()
{
    QWidget *clientArea = ClientArea();
    FHeaderLabel = new QLabel(clientArea);
    FHeaderLabel->setObjectName(u"HeaderLabel"_s);
    FHeaderLabel->setTextFormat(Qt::PlainText); // the card name shows as written
    FHeaderLabel->setFont(boldFont(u"Tahoma"_s, 18));
    QPalette palette = FHeaderLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    FHeaderLabel->setPalette(palette);
    FHeaderLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FHeaderLabel->setGeometry(0, 0, clientArea->width(), FHeaderLabel->fontMetrics().height());
    setAnchors(FHeaderLabel, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right);
    FHeaderLabel->show();
}

void TSetupSupporter::BuildHelpForm(const QString &cardName)
{
    FHelpForm = new THelpForm(FOwner);
    THelpForm &form = *FHelpForm;
    InitWindow(form, u"HelpForm"_s, u"Instructions for Settings utility"_s);

    form.StartButton = new QPushButton(u"Start"_s, &form);
    form.StartButton->setObjectName(u"StartButton"_s);
    form.StartButton->setGeometry(0, 105, 173, 25);
    form.StartButton->setDefault(true);
    connect(form.StartButton, &QPushButton::clicked, &form, &THelpForm::StartButtonClick);

    form.HelpRich = new QTextEdit(&form);
    form.HelpRich->setObjectName(u"HelpRich"_s);
    form.HelpRich->setGeometry(0, 24, 305, 73);
    form.HelpRich->setReadOnly(true);
    form.HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = form.HelpRich->palette();
    palette.setColor(QPalette::Base, HelpBackground);
    form.HelpRich->setPalette(palette);
    readRtf(MakeHelpText({.companyName = CompanyName,
                          .cardName = cardName,
                          .series = bSeries,
                          .multiPort = MultiPort,
                          .cardsListed = bool(OnGetCardString)}),
            *form.HelpRich->document());
    form.HelpRich->moveCursor(QTextCursor::Start); // the reader leaves the cursor, and the view, at the end
    QWidget::setTabOrder(form.StartButton, form.HelpRich);

    form.HelpLabel = new QLabel(u"How to use this program"_s, &form);
    form.HelpLabel->setObjectName(u"HelpLabel"_s);
    form.HelpLabel->setTextFormat(Qt::PlainText);
    form.HelpLabel->setFont(boldFont(u"Verdana"_s, 12));
    form.HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    form.HelpLabel->setGeometry(0, 0, form.HelpRich->width(), form.HelpLabel->fontMetrics().height());

    fitClientToChildren(&form);
    form.resize(form.width(), form.height() + 8);
    setAnchors(form.HelpLabel, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right);
    setAnchors(form.HelpRich, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom);
    form.StartButton->move((form.width() - form.StartButton->width()) / 2, form.StartButton->y());
    setAnchors(form.StartButton, Anchor::Bottom);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.resize(THelpForm::ScaledToScreen(form.size(), screen->geometry().size()));
}

void TSetupSupporter::BuildTechForm()
{
    FTechForm = new TTechForm(FOwner);
    TTechForm &form = *FTechForm;
    InitWindow(form, u"TechForm"_s, u"Technical Support"_s);
    form.TechMemo = AddMemoAndClose(form, u"TechMemo"_s, 165);
    form.TechMemo->setPlainText(MakeTechSupportText(CompanyName, CallHow));
    form.CloseButton->move((form.width() - form.CloseButton->width()) / 2, form.CloseButton->y());
    setAnchors(form.CloseButton, Anchor::Bottom);
}

// The installed-cards feature, for boards whose code tells each card's line: a File-menu command
// and a window listing the cards the driver library counts. Returns whether any card was found.
bool TSetupSupporter::BuildCardList(const QString &cardName)
{
    AddDisplayPCICommand(cardName);
    FPCIForm = new TPCIForm(FOwner);
    TPCIForm &form = *FPCIForm;
    InitWindow(form, u"PCIForm"_s, cardName + u" Cards installed"_s);
    WindowGeometry &geometry = WindowGeometry::of(form);
    geometry.setOuterSize(NewWindowSize);
    form.show();
    // The button is placed for the new window's width and not centred again after the fit.
    form.PCIMemo = AddMemoAndClose(form, u"PCIMemo"_s, (geometry.outerSize().width() - CloseButtonSize.width()) / 2);
    form.PCIMemo->setFont(boldFont(u"Tahoma"_s, 10));
    setAnchors(form.CloseButton, Anchor::Bottom);

    TLVWDM::LoadDriverLibrary();
    const int cards = TLVWDM::DriverReady ? TLVWDM::GetNumCards() : 0;
    bool found = false;
    if (cards > 0) {
        form.PCIMemo->clear();
        for (int card = 0; card < cards; ++card) {
            const QString line = OnGetCardString(this, card);
            if (!line.isEmpty()) {
                form.PCIMemo->appendPlainText(line);
                found = true;
            }
        }
    }
    if (!found)
        form.PCIMemo->setPlainText(u"No Card Found"_s);
    return found;
}

void TSetupSupporter::AddDisplayPCICommand(const QString &cardName)
{
    const auto *mainWindow = qobject_cast<const QMainWindow *>(FOwner);
    const auto *menuBar = mainWindow ? qobject_cast<const QMenuBar *>(mainWindow->menuWidget()) : nullptr;
    if (!menuBar)
        return;
    for (const QAction *item : menuBar->actions()) {
        if (item->text() != u"&File"_s || !item->menu())
            continue;
        QMenu *fileMenu = item->menu();
        auto *command = new QAction(u"Display "_s + cardName + u" Cards Installed"_s, fileMenu);
        command->setObjectName(u"DisplayPCI"_s);
        connect(command, &QAction::triggered, this, &TSetupSupporter::ShowPCIForm);
        fileMenu->insertAction(fileMenu->actions().value(0), command);
        return;
    }
}

void TSetupSupporter::ShowPCIForm()
{
    if (FPCIForm)
        WindowGeometry::bringToFront(*FPCIForm);
}

void TSetupSupporter::InitWindow(QWidget &form, const QString &name, const QString &caption)
{
    form.setObjectName(name);
    form.setWindowTitle(caption);
    form.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// An information window's content: a read-only memo and, under it, the Close button (first in
// the tab order), the client area fitted to them and the memo anchored on all sides.
QPlainTextEdit *TSetupSupporter::AddMemoAndClose(TInfoForm &form, const QString &memoName, int closeLeft)
{
    form.CloseButton = new QPushButton(u"Close"_s, &form);
    form.CloseButton->setObjectName(u"CloseButton"_s);
    form.CloseButton->setGeometry({QPoint(closeLeft, 105), CloseButtonSize});
    connect(form.CloseButton, &QPushButton::clicked, this, [this, &form] { CloseButtonClick(form.CloseButton); });
    form.CloseButton->show();

    auto *memo = new QPlainTextEdit(&form);
    memo->setObjectName(memoName);
    memo->setGeometry(8, 8, 305, 89);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->show();
    QWidget::setTabOrder(form.CloseButton, memo);

    fitClientToChildren(&form);
    setAnchors(memo, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom);
    return memo;
}

void TSetupSupporter::UpdateTimer()
{
    FTimerWindow->stop();
    if (FCalibrating || FShowHelpPending)
        FTimerWindow->start();
}

bool TSetupSupporter::timerActive() const
{
    return FTimerWindow->isActive();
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

void TSetupSupporter::AddCalibEntry(const TCalibEntry &entry)
{
    FCalibEntries.push_back(entry);
}

void TSetupSupporter::SetCalibrating(bool value)
{
    if (FCalibrating == value)
        return;
    FCalibrating = value;
    UpdateTimer();
}

// One step of a run: every channel's reading into every registered list. The run is switched
// off before a message box shows, so that no step runs while the box waits for the user.
void TSetupSupporter::CalibrationStep()
{
    if (FOnBeginCalib)
        FOnBeginCalib(this);
    if (!OnGetCalibString) {
        SetCalibrating(false);
        MessageBox::ask({.icon = QMessageBox::Warning,
                         .caption = u"OnGetCalibString Not Assigned"_s,
                         .text = u"Error: calibration begun, but OnGetCalibString isn't assigned."_s,
                         .buttons = QMessageBox::Ok,
                         .defaultButton = QMessageBox::Ok});
        EndCalibration();
        return;
    }
    for (const TCalibEntry &entry : FCalibEntries)
        if (entry.StepHidden && *entry.StepHidden)
            (*entry.StepHidden)->hide();
    bool itsAllBad = true;
    for (int channel = 0; channel < Channels; ++channel) {
        const QString text = OnGetCalibString(this, static_cast<quint8>(channel), itsAllBad);
        WriteChannelLine(static_cast<quint8>(channel), text);
    }
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    const QMessageBox::StandardButton answer = MessageBox::ask(
        {.icon = QMessageBox::Warning,
         .caption = u"Total A/D failure"_s,
         .text = u"Total A/D failure. The card may not be installed, or it may be installed at a different base "
                 "address."_s,
         .buttons = QMessageBox::Retry | QMessageBox::Cancel,
         .defaultButton = QMessageBox::Cancel});
    if (answer == QMessageBox::Retry)
        SetCalibrating(true);
    else
        EndCalibration();
}

void TSetupSupporter::WriteChannelLine(quint8 channel, const QString &text)
{
    const QString line = u"Channel "_s + QString::number(channel) + u'\t' + text;
    for (const TCalibEntry &entry : FCalibEntries) {
        if (!entry.ChannelList || !*entry.ChannelList)
            continue;
        QListWidgetItem *item = (*entry.ChannelList)->item(channel);
        if (!item)
            throw std::out_of_range("List index out of bounds (" + std::to_string(channel) + ")");
        item->setText(line);
    }
}

void TSetupSupporter::EndCalibration()
{
    if (ChangeButtons) {
        for (const TCalibEntry &entry : FCalibEntries) {
            if (!entry.RunButton || !*entry.RunButton)
                continue;
            QPushButton *button = *entry.RunButton;
            QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
            if (OnStartButtonClick)
                connect(button, &QPushButton::clicked, this,
                        [handler = OnStartButtonClick, button] { handler(button); });
            button->setText(u"Start"_s);
        }
    }
    SetCalibrating(false);
}

void TSetupSupporter::ShowHelp()
{
    if (!FHelpForm)
        return;
    if (!FHelpPlaced) {
        // Centred by outer sizes, which count the help window's frame once it is known.
        WindowGeometry::of(*FHelpForm).placeBy([owner = FOwner](QSize help) {
            const QRect main = owner->frameGeometry();
            return QPoint(std::max(0, (main.width() - help.width()) / 2 + main.left()),
                          std::max(0, (main.height() - help.height()) / 2 + main.top()));
        });
        FHelpPlaced = true;
    }
    WindowGeometry::bringToFront(*FHelpForm);
}

void TSetupSupporter::ShowTechSupport()
{
    if (FTechForm)
        WindowGeometry::bringToFront(*FTechForm);
}

void TSetupSupporter::CloseButtonClick(QObject *sender)
{
    if (const auto *control = qobject_cast<const QWidget *>(sender); control && control->parentWidget())
        control->parentWidget()->hide();
}
