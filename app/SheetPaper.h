#pragma once
// The paper the settings sheet is laid out on. A choice made on the command line stands;
// otherwise the paper of the user's locale (LC_PAPER, as LC_ALL, LC_PAPER and LANG choose it);
// where no locale names one, the system's paper as libpaper reads it (the first word of
// /etc/papersize, or of the file PAPERCONF names); A4 when nothing says.

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace SheetPaper {

// The names a paper can be chosen by, as the command line and /etc/papersize spell them.
QStringList names();
// The paper a name stands for, in any case; none for a name that is not one of names().
std::optional<QPageSize::PageSizeId> fromName(const QString &name);

// Every sheet from here on is laid out on this paper, whatever the locale says.
void choose(QPageSize::PageSizeId paper);

// The paper of the next sheet: A4 or Letter.
QPageSize::PageSizeId paper();

} // namespace SheetPaper
