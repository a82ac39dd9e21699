#pragma once
// The settings sheet written to a file: a PDF, or a PNG picture of 150 dots per inch, as the
// name's extension says; whole or not at all, unless the folder cannot take a temporary file
// and the file is written in place.

#include <QPageLayout>
#include <QString>

struct SheetContent;

// A name the sheet can be saved under: one ending in .pdf or .png, in any case.
bool isSheetFileName(const QString &fileName);

// Writes the sheet on a page of the layout. Returns why it was not written, or an empty string.
QString writeSheetFile(const SheetContent &content, const QPageLayout &layout, const QString &fileName);
