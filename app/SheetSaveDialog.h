#pragma once
// Asking where to save the settings sheet as a desktop program asks: the dialog opens in the
// folder last saved in, on the type last saved as (both kept between runs, under the maker's
// and the program's names), and offers a name that tells the board, so that the sheets of the
// boards of one stack do not overwrite each other by default.

#include <QString>

class QWidget;

// What the name offered for a sheet is made of.
struct SheetNaming
{
    QString mode;
    int position = 0;
    // The base name of the configuration file the window has open, if any.
    QString configurationName{};
};

// The name offered for a sheet: "KX8-SER settings 4-Wire RS-485 position 2.pdf", so that sheets
// of one mode sort by their position; with a configuration file open, named after it instead
// ("KX8-SER settings rack 3 left.pdf"), as the file already tells one board from another.
QString offeredSheetName(const SheetNaming &naming, const QString &extension);

// The file offered when the sheet is printed to a file: the PDF name offered, in the folder the
// save dialog opens in.
QString offeredPrintFileName(const SheetNaming &naming);

// Asks where to save the sheet. Returns the name, with the chosen type's extension when it has
// none of its own, or an empty string when the user cancels. A file of that name is replaced
// only when the user agrees.
QString askWhereToSaveSheet(QWidget *parent, const SheetNaming &naming);

// Keeps the folder and the type of a sheet just saved for the next time the dialog opens.
void rememberSavedSheet(const QString &fileName);
