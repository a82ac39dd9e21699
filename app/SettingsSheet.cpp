/*
 * Ties the sheet's content to its page: the constructor reads the form into FContent, and saving
 * and printing each lay that out anew.
 */
#include "SettingsSheet.h"

#include "SheetFile.h"
#include "SheetPage.h"

#include <QPagedPaintDevice>
#include <QPainter>

SettingsSheet::SettingsSheet(const TMainForm &form, QDate date)
    : FContent(form, date)
{
}

QPageLayout SettingsSheet::defaultPageLayout()
{
    return SheetPage::defaultPageLayout();
}

bool SettingsSheet::isSheetFileName(const QString &fileName)
{
    // Without the leading :: this would call itself without end.
    return ::isSheetFileName(fileName);
}

QString SettingsSheet::save(const QString &fileName) const
{
    return writeSheetFile(FContent, defaultPageLayout(), fileName);
}

void SettingsSheet::print(QPagedPaintDevice &printer) const
{
    // The painter must begin before the layout is drawn on the printer.
    QPainter painter(&printer);
    // A printer's logical resolution is the one it prints at.
    SheetPage(FContent, printer.pageLayout()).paint(painter, printer.logicalDpiX());
}
