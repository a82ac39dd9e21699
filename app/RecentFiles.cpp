/*
 * Keeps a list of file names in the program settings. Each function reads the stored list, changes
 * its own copy and writes that back. Adding and removing both make the name absolute first, so one
 * file matches its entry from any folder.
 */
#include "RecentFiles.h"

#include "FileDialogs.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString RecentKey = u"configuration/recent"_s;

QStringList kept()
{
    return programSettings().value(RecentKey).toStringList();
}

void keep(const QStringList &files)
{
    programSettings().setValue(RecentKey, files);
}

// One spelling for one file, whichever folder it was named from.
QString absolute(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

} // namespace

namespace RecentFiles {

QStringList existing()
{
    const QStringList files = kept();
    QStringList found;
    std::ranges::copy_if(files, std::back_inserter(found), [](const QString &file) { return QFileInfo(file).isFile(); });
    if (found != files)
        keep(found);
    return found;
}

void add(const QString &fileName)
{
    QStringList files = kept();
    files.removeAll(absolute(fileName));
    files.prepend(absolute(fileName));
    // With eight names stored, a ninth pushes out the last; the min keeps first() within a shorter
    // list.
    keep(files.first(std::min(files.size(), Kept)));
}

void remove(const QString &fileName)
{
    QStringList files = kept();
    if (files.removeAll(absolute(fileName)) > 0)
        keep(files);
}

} // namespace RecentFiles
