/*
 * Chooses the folder, type and name that the save dialog starts with, and stores the folder and
 * type of a saved sheet for the next time. Both directions go through the same two settings keys,
 * so what rememberSavedSheet writes must stay readable by askWhereToSaveSheet. The dialog only
 * returns a name; writing the sheet is left to the caller, who reports back once it has succeeded.
 */
#include "SheetSaveDialog.h"

#include "FileDialogs.h"
#include "SheetFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Save Settings Sheet"_s;
const QString PdfFilter = u"PDF document (*.pdf)"_s;
const QString PngFilter = u"PNG picture (*.png)"_s;
const QString FolderKey = u"sheet/folder"_s;
const QString TypeKey = u"sheet/type"_s;

// The folder last saved in while it exists; else the user's documents folder, or home.
QString startFolder(const QSettings &settings)
{
    return existingFolderOr(settings.value(FolderKey).toString());
}

// A name typed without either extension gets the chosen type's.
QString withSheetExtension(const QString &fileName, const QString &nameFilter)
{
    if (isSheetFileName(fileName))
        return fileName;
    // Any filter other than the PNG one leads to ".pdf".
    return fileName + (nameFilter == PngFilter ? u".png"_s : u".pdf"_s);
}

} // namespace

QString offeredSheetName(const SheetNaming &naming, const QString &extension)
{
    // The extension is passed without its dot, which is added after the parts are joined.
    const QStringList parts = naming.configurationName.isEmpty()
                                  ? QStringList{u"KX8-SER settings"_s, naming.mode, u"position %1"_s.arg(naming.position)}
                                  : QStringList{u"KX8-SER settings"_s, naming.configurationName};
    return parts.join(u' ') + u'.' + extension;
}

QString offeredPrintFileName(const SheetNaming &naming)
{
    return QDir(startFolder(programSettings())).filePath(offeredSheetName(naming, u"pdf"_s));
}

QString askWhereToSaveSheet(QWidget *parent, const SheetNaming &naming)
{
    const QSettings settings = programSettings();
    // Anything but "png", a missing value on the first run included, means PDF.
    const QString type = settings.value(TypeKey).toString() == u"png" ? u"png"_s : u"pdf"_s;
    SaveFileDialog dialog(parent, Caption, {PdfFilter, PngFilter}, withSheetExtension);
    dialog.selectNameFilter(type == u"png" ? PngFilter : PdfFilter);
    dialog.setDirectory(startFolder(settings));
    dialog.selectFile(offeredSheetName(naming, type));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenName();
}

void rememberSavedSheet(const QString &fileName)
{
    const QFileInfo file(fileName);
    QSettings settings = programSettings();
    settings.setValue(FolderKey, file.absolutePath());
    // Lower case matters, as the stored type is compared exactly with "png": a sheet saved as
    // "rack.PNG" is kept as "png".
    settings.setValue(TypeKey, file.suffix().toLower());
}
