// The setup supporter's calibration runs, for boards with analog inputs: one step per timer
// tick while a run is on, each channel's reading into the registered lists.
#include "SetupSupporter.h"

#include "MessageBox.h"

#include <QListWidget>
#include <QPushButton>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

// Stores the handler that CalibrationStep calls, then lets UpdateTimer take the change into
// account, as SetCalibrating does.
void TSetupSupporter::setOnBeginCalib(TNotifyEvent handler)
{
    FOnBeginCalib = std::move(handler);
    UpdateTimer();
}

void TSetupSupporter::AddCalibEntry(const TCalibEntry &entry)
{
    // Entries hold pointers to widget pointers, which are followed only when a step or the end of
    // a run uses them.
    FCalibEntries.push_back(entry);
}

void TSetupSupporter::SetCalibrating(bool value)
{
    // A repeated value leaves the timer alone; EndCalibration relies on this when a step has
    // already switched the run off.
    if (FCalibrating == value)
        return;
    FCalibrating = value;
    UpdateTimer();
}

// One step of a run: every channel's reading into every registered list. The run is switched
// off before a message box shows, so that no step runs while the box waits for the user.
void TSetupSupporter::CalibrationStep()
{
    // Runs at the start of each step, not just the first one of a run.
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
    // Starts true and is handed to each channel's call. One call that clears it is enough to keep
    // the run going; with no channels it stays true and the failure box shows.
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
    // Retry switches the run on again, so the next tick tries all channels afresh.
    if (answer == QMessageBox::Retry)
        SetCalibrating(true);
    else
        EndCalibration();
}

void TSetupSupporter::WriteChannelLine(quint8 channel, const QString &text)
{
    // Channel 3 gives "Channel 3", a tab and the reading.
    const QString line = u"Channel "_s + QString::number(channel) + u'\t' + text;
    for (const TCalibEntry &entry : FCalibEntries) {
        if (!entry.ChannelList || !*entry.ChannelList)
            continue;
        QListWidgetItem *item = (*entry.ChannelList)->item(channel);
        // item() is null past the last row, so a list must already hold a row for each channel.
        // The throw leaves the entries after this one unwritten.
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
            // Drops whatever was connected to the button's click, so that ending several runs
            // doesn't stack up start handlers.
            QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
            // The lambda keeps its own copy of the handler, so a later change to
            // OnStartButtonClick reaches the button only at the next end of a run.
            if (OnStartButtonClick)
                connect(button, &QPushButton::clicked, this,
                        [handler = OnStartButtonClick, button] { handler(button); });
            button->setText(u"Start"_s);
        }
    }
    SetCalibrating(false);
}
