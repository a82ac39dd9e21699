// The program's print module (see SheetPrinting.h): the only code that needs Qt's print
// support, loaded the first time the user prints.
#include "SheetPrinting.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void prepare(QPrinter &printer, const SheetPrintJob &job)
{
    // Naming a PDF file turns the printer into a PDF writer: the system's printer, where there is
    // one, stays the one chosen, and the name waits in the print dialog's field for printing to a
    // file.
    printer.setOutputFileName(job.outputFileName);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPageLayout(job.layout);
    printer.setDocName(job.documentName);
}

// The dialogs stay above the popups, which stay on top themselves.
void prepare(QDialog &dialog, const SheetPrintJob &job)
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowTitle(job.caption);
}

} // namespace

extern "C" Q_DECL_EXPORT void settingsAskAndPrint(const SheetPrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, job);
    QPrintDialog dialog(&printer, job.parent);
    prepare(dialog, job);
    if (dialog.exec() == QDialog::Accepted)
        job.print(printer);
}

extern "C" Q_DECL_EXPORT void settingsPreviewAndPrint(const SheetPrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, job);
    QPrintPreviewDialog dialog(&printer, job.parent);
    prepare(dialog, job);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&job](QPrinter *shown) { job.print(*shown); });
    dialog.exec();
}
