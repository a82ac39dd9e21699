#pragma once
// The setup supporter: the heading over the board, the help window that opens by itself
// shortly after start and starts the guided tour, and the technical-support window. It builds
// them once, at the first idle moment, and shows the help window from its 100 ms timer.

#include <QObject>
#include <functional>

class QLabel;
class QTimer;
class QWidget;
class THelpForm;
class TPCIForm;
class TTechForm;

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
    bool timerActive() const;

private:
    QString CardName() const;
    QWidget *ClientArea() const;
    void BuildHeading();
    void BuildHelpForm(const QString &cardName);
    void BuildTechForm();
    bool BuildCardList(const QString &cardName);
    void AddDisplayPCICommand(const QString &cardName);
    void TimerWndProc();
    void BringToFront(QWidget *window);

    QWidget *FOwner;
    bool FIdleHandlerInstalled = false;
    bool FShowHelpPending = false;
    bool FCalibrating = false;
    QTimer *FTimerWindow;
    QLabel *FHeaderLabel = nullptr;
    THelpForm *FHelpForm = nullptr;
    TTechForm *FTechForm = nullptr;
    TPCIForm *FPCIForm = nullptr;
    bool FHelpPlaced = false; // centred over the main window the first time only
    TNotifyEvent FOnBeginCalib;
};
