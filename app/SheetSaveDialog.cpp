#include "SheetSaveDialog.h"

#include "MessageBox.h"
#include "SheetFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Save Settings Sheet"_s;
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

bool agreesToReplace(const QString &fileName)
{
    return MessageBox::ask({.icon = QMessageBox::Warning,
                            .caption = Caption,
                            .text = u"\"%1\" already exists. Do you want to replace it?"_s.arg(QFileInfo(fileName).fileName()),
                            .buttons = QMessageBox::Yes | QMessageBox::No,
                            .defaultButton = QMessageBox::No})
        == QMessageBox::Yes;
}

// Qt's own dialog on every desktop, asking itself whether to replace a file: a desktop's dialog
// would ask about the name as typed, before the type's extension completes it.
class SheetFileDialog : public QFileDialog
{
public:
    explicit SheetFileDialog(QWidget *parent)
        : QFileDialog(parent, Caption)
    {
        setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        setAcceptMode(QFileDialog::AcceptSave);
        setNameFilters({PdfFilter, PngFilter});
    }

    // The name chosen, with the chosen type's extension when it has none of its own.
    QString chosenName() const
    {
        const QString fileName = selectedFiles().value(0);
        if (fileName.isEmpty() || isSheetFileName(fileName))
            return fileName;
        return fileName + (selectedNameFilter() == PngFilter ? u".png"_s : u".pdf"_s);
    }

protected:
    // Asked "No", the dialog stays open for another name.
    void accept() override
    {
        if (QFileInfo(chosenName()).isFile() && !agreesToReplace(chosenName()))
            return;
        QFileDialog::accept();
    }
};

} // namespace

QString offeredSheetName(const SheetNaming &naming, const QString &extension)
{
    const QStringList parts{u"KX8-SER settings"_s, naming.mode, u"position %1"_s.arg(naming.position)};
    return parts.join(u' ') + u'.' + extension;
}

QString offeredPrintFileName(const SheetNaming &naming)
{
    return QDir(startFolder(programSettings())).filePath(offeredSheetName(naming, u"pdf"_s));
}

// The dialogs stay above the popups, which stay on top themselves.
QString askWhereToSaveSheet(QWidget *parent, const SheetNaming &naming)
{
    const QSettings settings = programSettings();
    const QString type = settings.value(TypeKey).toString() == u"png" ? u"png"_s : u"pdf"_s;
    SheetFileDialog dialog(parent);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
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
    settings.setValue(TypeKey, file.suffix().toLower());
}
