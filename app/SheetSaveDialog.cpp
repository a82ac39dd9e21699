#include "SheetSaveDialog.h"

#include "SheetFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString PdfFilter = u"PDF document (*.pdf)"_s;
const QString PngFilter = u"PNG picture (*.png)"_s;
const QString FolderKey = u"sheet/folder"_s;
const QString TypeKey = u"sheet/type"_s;

QSettings programSettings()
{
    return QSettings(u"TELVA"_s, u"Settings"_s);
}

// The folder last saved in while it exists; else the user's documents folder, or home.
QString startFolder(const QSettings &settings)
{
    const QString remembered = settings.value(FolderKey).toString();
    if (!remembered.isEmpty() && QDir(remembered).exists())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

QString offeredSheetName(const QString &mode, const QString &extension)
{
    return u"KX8-SER settings %1.%2"_s.arg(mode, extension);
}

// The dialogs stay above the popups, which stay on top themselves.
QString askWhereToSaveSheet(QWidget *parent, const QString &mode)
{
    const QSettings settings = programSettings();
    const QString type = settings.value(TypeKey).toString() == u"png" ? u"png"_s : u"pdf"_s;
    QFileDialog dialog(parent, u"Save Settings Sheet"_s);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({PdfFilter, PngFilter});
    dialog.selectNameFilter(type == u"png" ? PngFilter : PdfFilter);
    dialog.setDirectory(startFolder(settings));
    dialog.selectFile(offeredSheetName(mode, type));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString fileName = dialog.selectedFiles().constFirst();
    if (isSheetFileName(fileName))
        return fileName;
    return fileName + (dialog.selectedNameFilter() == PngFilter ? u".png"_s : u".pdf"_s);
}

void rememberSavedSheet(const QString &fileName)
{
    const QFileInfo file(fileName);
    QSettings settings = programSettings();
    settings.setValue(FolderKey, file.absolutePath());
    settings.setValue(TypeKey, file.suffix().toLower());
}
