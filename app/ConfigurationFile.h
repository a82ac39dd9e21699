#pragma once
// A board's configuration kept in a file (.kx8): plain UTF-8 text a person can read, edit and
// compare, a first line naming the format and its version, then one "key = value" a line:
//
//   KX8-SER configuration, version 2
//   mode = 2-Wire RS-485
//   termination = Termination
//   position = Position 2
//   label = "Rack 3, left"
//
// Values read as the lists word them or in the command line's short forms; the free texts
// (label, site, note) are written quoted, with \\, \", \n, \r, \t and \xHH escapes, and may be
// written unquoted by hand. Lines whose first character is "#" are comments, blank lines are
// skipped, spaces around "=" and at either end of a line, carriage returns before the line
// feed and a byte-order mark do not count. Reading is strict: anything it does not understand
// is one message naming the file and the line, and nothing is read. Files of an earlier version
// of the format are brought up to this one, a step a version.

#include "BoardConfiguration.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ConfigurationFile {

constexpr int FormatVersion = 2;
// Far above any real configuration: a larger file is not one.
constexpr qsizetype MaximumSize = 64 * 1024;
inline const QString Suffix = QStringLiteral("kx8");

// The file's text for a configuration: always the same keys in the same order, free texts left
// out when empty.
QByteArray text(const BoardConfiguration &configuration);

// A free text as the file writes it: quoted, with what must be escaped escaped.
QString quotedText(const QString &text);

struct Reading
{
    std::optional<BoardConfiguration> configuration;
    // "board.kx8:4: ..." when the configuration could not be read.
    QString error;
};

// Reads a configuration from the file's bytes; shownName is the file's name in messages.
Reading parse(const QByteArray &bytes, const QString &shownName);
// Reads the file at path, named shownName in messages (path by default).
Reading read(const QString &path, const QString &shownName = {});

// Writes the file whole or not at all. Returns why it was not written, or an empty string.
QString write(const BoardConfiguration &configuration, const QString &path);

} // namespace ConfigurationFile
