#include "SheetPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace {

// Runs the module's entry of that name with the job.
QString runPrintModule(const char *entryName, const SheetPrintJob &job, const QString &modulePath)
{
    // Once loaded, the module stays: a QLibrary lets it go only when told to.
    QLibrary module(modulePath);
    using Entry = void (*)(const SheetPrintJob &);
    const auto entry = reinterpret_cast<Entry>(module.resolve(entryName));
    if (!entry)
        return module.errorString();
    entry(job);
    return {};
}

} // namespace

QString printModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../lib/kx8-settings/kx8-settings-print.so"_s);
}

QString askAndPrint(const SheetPrintJob &job, const QString &modulePath)
{
    return runPrintModule("settingsAskAndPrint", job, modulePath);
}

QString previewAndPrint(const SheetPrintJob &job, const QString &modulePath)
{
    return runPrintModule("settingsPreviewAndPrint", job, modulePath);
}
