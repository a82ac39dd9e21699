#pragma once
// The setup supporter: the heading over the board, the help window that opens by itself
// shortly after start and starts the guided tour, and the technical-support window. It builds
// them once, at the first idle moment after the main window's first paint, and shows the help
// window from its 100 ms timer. Each feature has a file of its own: the heading and help
// (SetupSupporterHelp.cpp), technical support (SetupSupporterTech.cpp), installed cards
// (SetupSupporterCards.cpp) and calibration (SetupSupporterCalibration.cpp); this file's .cpp
// holds the set-up and the timer.

#include <QObject>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QWidget;
class THelpForm;
class TPCIForm;
class TTechForm;

// The controls one calibration run drives, each reached through the variable that holds it, so
// that a run always reaches the control the variable holds at that moment.
struct TCalibEntry
{
    QListWidget **ChannelList = nullptr; // item N shows channel N
    QPushButton **RunButton = nullptr;   // becomes a Start button again when the run ends
    QWidget **StepHidden = nullptr;      // hidden at every step
    int Reserved = 0;                    // for board code; the supporter does not read it
};

class TSetupSupporter : public QObject
{
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    // The text of one installed card, by index from 0.
    using TPCIEvent = std::function<QString(QObject *sender, int cardIndex)>;
    // The text of one channel of a calibration step; clearing itsAllBad reports a good reading.
    using TCalibEvent = std::function<QString(QObject *sender, quint8 channel, bool &itsAllBad)>;

    // Owned by the main window, which also owns every window the supporter builds.
    explicit TSetupSupporter(QWidget *owner);
    ~TSetupSupporter() override;

    QString CompanyName;
    QString CardNameA;
    QString CardNameB;
    bool UseCardNameB = false;
    QString CallHow;       // when and where to call, after "You can call us "
    bool MultiPort = false; // the help text adds the note on setting every option group
    quint8 Channels = 8;
    bool ChangeButtons = true;
    bool bSeries = true; // "Series" after the card name
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;

    const TNotifyEvent &onBeginCalib() const { return FOnBeginCalib; }
    void setOnBeginCalib(TNotifyEvent handler);

    // Queues the one-time set-up for the first moment the application is idle.
    void InstallIdleHandler();
    void AppIdle();
    void BuildWindows();
    void UpdateTimer();
    void TimerTick();
    void CloseButtonClick(QObject *sender);

    // Calibration runs, for boards with analog inputs: one step per timer tick while the run is
    // on. Board code registers the controls a run drives and switches the run on and off.
    void AddCalibEntry(const TCalibEntry &entry);
    void SetCalibrating(bool value);
    bool calibrating() const { return FCalibrating; }
    void WriteChannelLine(quint8 channel, const QString &text);
    void EndCalibration();

    // The Help menu's commands; before the set-up there is nothing to show.
    void ShowHelp();
    void ShowTechSupport();
    // The File menu's command of the installed-cards feature.
    void ShowPCIForm();

    QLabel *headerLabel() const { return FHeaderLabel; }
    THelpForm *helpForm() const { return FHelpForm; }
    TTechForm *techForm() const { return FTechForm; }
    TPCIForm *pciForm() const { return FPCIForm; }
    bool showHelpPending() const { return FShowHelpPending; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FirstIdle();
    void QueueAppIdle();
    QString CardName() const;
    void BuildHeading();
    void BuildHelpForm(const QString &cardName);
    void BuildTechForm();
    bool BuildCardList(const QString &cardName);
    void AddDisplayPCICommand(const QString &cardName);
    void TimerWndProc();
    void CalibrationStep();

    QWidget *FOwner;
    bool FIdleHandlerInstalled = false;
    bool FAppIdleQueued = false;
    bool FShowHelpPending = false;
    bool FCalibrating = false;
    QTimer *FTimerWindow;
    QLabel *FHeaderLabel = nullptr;
    THelpForm *FHelpForm = nullptr;
    TTechForm *FTechForm = nullptr;
    TPCIForm *FPCIForm = nullptr;
    bool FHelpPlaced = false; // centred over the main window the first time only
    TNotifyEvent FOnBeginCalib;
    std::vector<TCalibEntry> FCalibEntries;
};
