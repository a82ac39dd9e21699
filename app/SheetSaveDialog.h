#pragma once
// Asking where to save the settings sheet as a desktop program asks: the dialog opens in the
// folder last saved in, on the type last saved as (both kept between runs, under the maker's
// and the program's names), and offers a name that carries the mode, so that the sheets of two
// modes do not overwrite each other by default.

#include <QString>

class QWidget;

// The name offered for a sheet of the mode: "KX8-SER settings 4-Wire RS-485.pdf".
QString offeredSheetName(const QString &mode, const QString &extension);

// Asks where to save the sheet of the mode. Returns the name, with the chosen type's extension
// when it has none of its own, or an empty string when the user cancels.
QString askWhereToSaveSheet(QWidget *parent, const QString &mode);

// Keeps the folder and the type of a sheet just saved for the next time the dialog opens.
void rememberSavedSheet(const QString &fileName);
