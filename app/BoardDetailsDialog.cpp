/*
 * Fills three text fields from the notes it is given and lays them out above an OK and a Cancel
 * button. The fields are never reset, so notes() gives the edited texts after Cancel as well as
 * after OK: a caller has to look at the dialog's result before it takes them.
 */
#include "BoardDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

BoardDetailsDialog::BoardDetailsDialog(QWidget *parent, const BoardNotes &notes)
    : QDialog(parent)
    , FLabel(new QLineEdit(notes.label, this))
    , FSite(new QLineEdit(notes.site, this))
    , FNote(new QPlainTextEdit(notes.note, this))
{
    setWindowTitle(u"Board Details"_s);
    // Above the popups, which stay on top themselves.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FLabel->setObjectName(u"label"_s);
    FSite->setObjectName(u"site"_s);
    FNote->setObjectName(u"note"_s);
    // Tab moves on to the buttons; a note is rarely a table.
    FNote->setTabChangesFocus(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(u"&Label:"_s, FLabel);
    form->addRow(u"&Site:"_s, FSite);
    form->addRow(u"&Note:"_s, FNote);
    // A row without a label spans both columns, so the buttons run under labels and fields alike.
    form->addRow(buttons);
}

BoardNotes BoardDetailsDialog::notes() const
{
    return {.label = FLabel->text(), .site = FSite->text(), .note = FNote->toPlainText()};
}
