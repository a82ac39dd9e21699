#pragma once
// The settings sheet of a main window: one page that takes the board's settings to the bench.
// The title with the date, the board photograph with the settings circles, the chosen mode,
// termination and position, the jumpers and the DIP switch drawn as their popups show them
// with their states in words, and each panel's explanation. What it shows is read from the
// window's controls once (SheetContent), so the sheet shows what the board rules made of the
// choices; SheetPage lays it out and draws it, SheetFile writes it.

#include "SheetContent.h"

#include <QDate>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class TMainForm;

class SettingsSheet
{
public:
    explicit SettingsSheet(const TMainForm &form, QDate date = QDate::currentDate());

    // On the paper SheetPaper says, A4 or Letter; portrait with half-inch margins.
    static QPageLayout defaultPageLayout();
    // A name the sheet can be saved under: one ending in .pdf or .png, in any case.
    static bool isSheetFileName(const QString &fileName);

    // The choices, every jumper and the DIP switch as a plain-text table, a line a row.
    QString table() const { return FContent.table(); }

    // Writes the page as PDF or PNG, as the name's extension says (see writeSheetFile). Returns
    // why it was not written, or an empty string.
    QString save(const QString &fileName) const;
    // Prints the page on the printer's page size.
    void print(QPagedPaintDevice &printer) const;

private:
    SheetContent FContent;
};
