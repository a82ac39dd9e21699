#include "SheetPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

using namespace Qt::StringLiterals;

QString printModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../lib/settings/settings-print.so"_s);
}

QString askAndPrint(const SheetPrintJob &job)
{
    // Loaded once and kept: the dialog's classes live in it until the program ends.
    static QLibrary module(printModulePath());
    using Entry = void (*)(const SheetPrintJob &);
    const auto entry = reinterpret_cast<Entry>(module.resolve("settingsAskAndPrint"));
    if (!entry)
        return module.errorString();
    entry(job);
    return {};
}
