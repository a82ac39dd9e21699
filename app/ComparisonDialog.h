#pragma once
// What to change on the board as the window sets it up to set it up as a configuration file
// says: a line that names the file, then the changes one a line, read-only, or that the two
// match.

#include <QDialog>
#include <QStringList>

class ComparisonDialog : public QDialog
{
public:
    // changes as configurationChanges words them; none when the two match.
    ComparisonDialog(QWidget *parent, const QString &fileName, const QStringList &changes);
};
