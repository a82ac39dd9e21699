#pragma once
// Printing through the system's print dialog or a print preview. Qt's print support is a large
// library that binds all of its symbols as it is loaded (about 2 M instructions): it is linked
// into a module of the program's own, loaded the first time the user prints, so that no start
// pays for it.

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

struct SheetPrintJob
{
    QWidget *parent = nullptr;
    QString caption;
    // The name the print queue shows the job by.
    QString documentName{};
    // The file offered when the user prints to a file.
    QString outputFileName{};
    QPageLayout layout;
    std::function<void(QPagedPaintDevice &printer)> print;
};

// The print module: lib/kx8-settings/ in the folder above the program's, as the build tree and the
// package both lay it out.
QString printModulePath();

// Shows the system's print dialog over job.parent with the job's caption and page layout, and
// prints through job.print when the user accepts it. Returns why printing is not available
// (the print module could not be loaded), or an empty text.
QString askAndPrint(const SheetPrintJob &job, const QString &modulePath = printModulePath());

// Shows the page as job.print draws it in a print preview over job.parent, from which the user
// may print it. Returns why printing is not available, or an empty text.
QString previewAndPrint(const SheetPrintJob &job, const QString &modulePath = printModulePath());
