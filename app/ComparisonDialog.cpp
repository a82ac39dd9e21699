/*
 * Builds the whole dialog in its constructor: a heading worded by whether there are changes, a
 * read-only list when there are, and a Close button.
 */
#include "ComparisonDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ComparisonDialog::ComparisonDialog(QWidget *parent, const QString &fileName, const QStringList &changes)
    : QDialog(parent)
{
    setWindowTitle(u"Compare With"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const QString shownName = QFileInfo(fileName).fileName();
    auto *heading = new QLabel(changes.isEmpty() ? u"This board is set up as %1 already: nothing to change."_s.arg(shownName)
                                                 : u"To set this board up as %1:"_s.arg(shownName),
                               this);
    heading->setObjectName(u"heading"_s);
    // A label left to guess the format could take a file name such as "<b>x</b>.kx8" for markup
    // and hide part of it.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    if (!changes.isEmpty()) {
        auto *list = new QPlainTextEdit(changes.join(u'\n'), this);
        list->setObjectName(u"changes"_s);
        list->setReadOnly(true);
        list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Room for about 80 average characters; longer lines wrap at the widget's width.
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * 80);
        layout->addWidget(list);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
