/*
 * Asks for file names to save to or open, using Qt's own dialogs kept on top of other windows. For
 * saving, the name picked goes through a completion function given by the caller, and the question
 * about replacing a file is asked about that completed name. Opening starts in the given folder or
 * a fallback that exists.
 */
#include "FileDialogs.h"

#include "MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// No is the default button, so pressing Enter does not replace the file.
bool agreesToReplace(const QString &caption, const QString &fileName)
{
    return MessageBox::ask({.icon = QMessageBox::Warning,
                            .caption = caption,
                            .text = u"\"%1\" already exists. Do you want to replace it?"_s.arg(QFileInfo(fileName).fileName()),
                            .buttons = QMessageBox::Yes | QMessageBox::No,
                            .defaultButton = QMessageBox::No})
        == QMessageBox::Yes;
}

} // namespace

QString existingFolderOr(const QString &folder)
{
    // An empty path must be ruled out first, since QDir takes it as the current folder, which
    // would pass as existing.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &caption, const QStringList &nameFilters, Completion complete)
    : QFileDialog(parent, caption)
    , FComplete(std::move(complete))
{
    // The built-in overwrite question is off because it would concern the name before completion;
    // accept asks instead.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters(nameFilters);
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

QString SaveFileDialog::chosenName() const
{
    const QString fileName = selectedFiles().value(0);
    // The completion function is not called when nothing is selected. The filter is passed along
    // so that it can depend on the type chosen.
    return fileName.isEmpty() ? fileName : FComplete(fileName, selectedNameFilter());
}

void SaveFileDialog::accept()
{
    // Answering No returns without accepting, so the dialog stays open for another name. Only an
    // existing file raises the question, not a folder.
    if (QFileInfo(chosenName()).isFile() && !agreesToReplace(windowTitle(), chosenName()))
        return;
    QFileDialog::accept();
}

QString askFileToOpen(QWidget *parent, const QString &caption, const QStringList &nameFilters, const QString &folder)
{
    QFileDialog dialog(parent, caption);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setDirectory(existingFolderOr(folder));
    // Cancelling gives an empty string, which callers must tell apart from a name.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
