// The program's print module (see SheetPrinting.h): the only code that needs Qt's print
// support, loaded the first time the user prints.
#include "SheetPrinting.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT void settingsAskAndPrint(const SheetPrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job.layout);
    QPrintDialog dialog(&printer, job.parent);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowTitle(job.caption);
    if (dialog.exec() == QDialog::Accepted)
        job.print(printer);
}
