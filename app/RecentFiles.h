#pragma once
// The configuration files last opened or saved, most recent first, kept between runs with the
// program's other settings. A file gone since is dropped from the list when the list is read.

#include <QString>
#include <QStringList>

namespace RecentFiles {

constexpr qsizetype Kept = 8;

// The files that still exist, most recent first; the list kept loses the others.
QStringList existing();
// Puts the file at the top, once, and lets the oldest go past Kept.
void add(const QString &fileName);
void remove(const QString &fileName);

} // namespace RecentFiles
