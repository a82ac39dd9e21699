#pragma once
// "Board Details": the free texts kept with a board's configuration, a label and a site on a
// line each and a note of any length.

#include "BoardConfiguration.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

class BoardDetailsDialog : public QDialog
{
public:
    BoardDetailsDialog(QWidget *parent, const BoardNotes &notes);

    // The texts as the fields hold them now.
    BoardNotes notes() const;

private:
    QLineEdit *FLabel;
    QLineEdit *FSite;
    QPlainTextEdit *FNote;
};
