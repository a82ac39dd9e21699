// The main window's configuration files: opening, saving, the recent files, comparing, the
// board's free texts, and asking before changes not saved are lost.
#include "template.h"

#include "BoardDetailsDialog.h"
#include "ComparisonDialog.h"
#include "ConfigurationDiff.h"
#include "ConfigurationFile.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "RecentFiles.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

using namespace Qt::StringLiterals;

// The open, save and compare dialogs share these filters. Choosing "All files" widens what is
// listed but does not change how a typed name is completed.
const QStringList ConfigurationFilters{u"KX8-SER configurations (*.kx8)"_s, u"All files (*)"_s};

void tellError(const QString &caption, const QString &text)
{
    MessageBox::ask({.icon = QMessageBox::Critical,
                     .caption = caption,
                     .text = text,
                     .buttons = QMessageBox::Ok,
                     .defaultButton = QMessageBox::Ok});
}

QString shownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// Takes the part after the last dot and ignores case, so "LAB.KX8" counts as well as "lab.kx8".
// The content is not looked at.
bool hasConfigurationSuffix(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(ConfigurationFile::Suffix, Qt::CaseInsensitive) == 0;
}

// A name typed without the configuration's extension gets it, whatever the filter.
QString withConfigurationSuffix(const QString &fileName, const QString &)
{
    // The suffix is added, not swapped: "lab.txt" becomes "lab.txt.kx8", while "lab.KX8" stays as
    // typed.
    return hasConfigurationSuffix(fileName) ? fileName : fileName + u'.' + ConfigurationFile::Suffix;
}

// "KX8-SER 4-Wire RS-485 position 2.kx8".
QString offeredConfigurationName(const BoardConfiguration &configuration)
{
    return u"KX8-SER %1 position %2.%3"_s.arg(configuration.modeName()).arg(configuration.stackPosition).arg(ConfigurationFile::Suffix);
}

// Where the file dialogs start: beside the open file, else beside the last one used.
QString configurationFolder(const QString &openFile)
{
    // With no open file and no recent ones, value(0) gives an empty string instead of reading past
    // the list, and the empty folder lets the dialogs fall back to the documents folder or home.
    const QString beside = openFile.isEmpty() ? RecentFiles::existing().value(0) : openFile;
    return beside.isEmpty() ? QString() : QFileInfo(beside).absolutePath();
}

} // namespace

// The question comes before the file dialog. Answering Discard changes nothing by itself, so
// cancelling the dialog afterwards still leaves the edits in the window.
void TMainForm::Open1Click()
{
    if (!MayLoseChanges())
        return;
    const QString fileName = AskConfigurationFileToRead(u"Open"_s);
    if (!fileName.isEmpty())
        OpenConfigurationFile(fileName);
}

void TMainForm::Save1Click()
{
    if (FFileName.isEmpty())
        SaveAs1Click();
    else
        SaveConfigurationFile(FFileName);
}

void TMainForm::SaveAs1Click()
{
    // Taken once for the offered name; SaveConfigurationFile reads the configuration again after
    // the dialog closes.
    const BoardConfiguration current = configuration();
    SaveFileDialog dialog(this, u"Save As"_s, ConfigurationFilters, withConfigurationSuffix);
    dialog.setDirectory(existingFolderOr(configurationFolder(FFileName)));
    dialog.selectFile(FFileName.isEmpty() ? offeredConfigurationName(current) : QFileInfo(FFileName).fileName());
    if (dialog.exec() == QDialog::Accepted)
        SaveConfigurationFile(dialog.chosenName());
}

// Runs each time the submenu is about to show, so files that have gone since the last time drop
// out. clear() also deletes the old actions, and their connections with them.
void TMainForm::OpenRecent1Popup()
{
    OpenRecent1->clear();
    const QStringList files = RecentFiles::existing();
    // The first file "A&B.kx8" becomes "&1 A&&B.kx8" and shows as "1 A&B.kx8". The name is filled
    // in last, so a percent sign in it is not taken for a placeholder.
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Numbered as access keys, the folder in the tip.
        QAction *item = OpenRecent1->addAction(u"&%1 %2"_s.arg(i + 1).arg(QFileInfo(files[i]).fileName().replace(u'&', u"&&"_s)));
        item->setToolTip(shownName(files[i]));
        item->setData(files[i]);
        // The lambda keeps its own copy of the path, because the list is gone by the time the item
        // is chosen.
        connect(item, &QAction::triggered, this, [this, file = files[i]] { OpenRecentFile(file); });
    }
    if (files.isEmpty())
        OpenRecent1->addAction(u"No recent files"_s)->setEnabled(false);
}

void TMainForm::OpenRecentFile(const QString &fileName)
{
    if (!MayLoseChanges())
        return;
    // The file may have vanished since the menu was filled or while the question stood open. A
    // folder of that name fails this test too.
    if (!QFileInfo(fileName).isFile()) {
        RecentFiles::remove(fileName);
        tellError(u"Open Recent"_s, u"\"%1\" no longer exists; it is taken off the list of recent files."_s.arg(shownName(fileName)));
        return;
    }
    OpenConfigurationFile(fileName);
}

void TMainForm::CompareWith1Click()
{
    const QString caption = u"Compare With"_s;
    const QString fileName = AskConfigurationFileToRead(caption);
    if (fileName.isEmpty())
        return;
    // The other file is only read, never applied, so no question about unsaved changes is needed.
    // A failed read has already been reported.
    if (const std::optional<BoardConfiguration> other = ReadConfigurationFile(caption, fileName)) {
        ComparisonDialog dialog(this, fileName, configurationChanges(configuration(), *other));
        dialog.exec();
    }
}

void TMainForm::BoardDetails1Click()
{
    BoardDetailsDialog dialog(this, FNotes);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Cancelling returns earlier and leaves the notes as they were.
    FNotes = dialog.notes();
    ShowWhetherModified();
}

bool TMainForm::OpenConfigurationFile(const QString &fileName)
{
    // The file is read completely before the window is touched, so a file that cannot be read
    // leaves the present configuration, file name and recent list alone.
    const std::optional<BoardConfiguration> read = ReadConfigurationFile(u"Open"_s, fileName);
    if (!read)
        return false;
    apply(*read);
    TakeConfigurationFile(fileName, *read);
    RecentFiles::add(fileName);
    return true;
}

bool TMainForm::SaveConfigurationFile(const QString &fileName)
{
    const BoardConfiguration current = configuration();
    // write answers with the reason for a failure, and an empty text means success. After a
    // failure the window keeps its former file and its unsaved state.
    if (const QString failure = ConfigurationFile::write(current, fileName); !failure.isEmpty()) {
        // Both texts go in with one arg call, so a "%2" inside the file name is not replaced by
        // the reason.
        tellError(u"Save"_s, u"The configuration could not be saved as \"%1\": %2."_s.arg(shownName(fileName), failure));
        return false;
    }
    TakeConfigurationFile(fileName, current);
    RecentFiles::add(fileName);
    return true;
}

// True means the caller may go on and replace the configuration. Callers must stop on false, which
// covers Cancel and also a save that failed.
bool TMainForm::MayLoseChanges()
{
    if (!isWindowModified())
        return true;
    const QMessageBox::StandardButton answer = MessageBox::ask(
        {.icon = QMessageBox::Warning,
         .caption = u"Setup"_s,
         .text = u"The changes to \"%1\" are not saved. Do you want to save them?"_s.arg(QFileInfo(FFileName).fileName()),
         .buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
         .defaultButton = QMessageBox::Save});
    if (answer == QMessageBox::Save)
        return SaveConfigurationFile(FFileName);
    return answer == QMessageBox::Discard;
}

QString TMainForm::AskConfigurationFileToRead(const QString &caption)
{
    return askFileToOpen(this, caption, ConfigurationFilters, configurationFolder(FFileName));
}

std::optional<BoardConfiguration> TMainForm::ReadConfigurationFile(const QString &caption, const QString &fileName)
{
    ConfigurationFile::Reading reading = ConfigurationFile::read(fileName, QFileInfo(fileName).fileName());
    if (!reading.configuration)
        tellError(caption, reading.error);
    return reading.configuration;
}

QString TMainForm::DroppedConfigurationFile(const QMimeData &data)
{
    const QList<QUrl> urls = data.urls();
    // The size test also covers an empty list, so first() is reached with exactly one URL.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString fileName = urls.first().toLocalFile();
    return hasConfigurationSuffix(fileName) ? fileName : QString();
}

// A drag that is not accepted here gets no drop event, so the pointer shows at once that the file
// is refused.
void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedConfigurationFile(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Opened once the drop is over: the questions it may ask must not hold up the dragging program.
void TMainForm::dropEvent(QDropEvent *event)
{
    const QString fileName = DroppedConfigurationFile(*event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // The path is captured by value because the event and its data do not outlive this call. With
    // the window as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, fileName] {
        if (MayLoseChanges())
            OpenConfigurationFile(fileName);
    });
}
