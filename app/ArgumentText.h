#pragma once
// Command-line arguments as text that keeps their bytes. Qt reads every argument as UTF-8 and
// turns what is not into replacement characters, so a file name from an older system would be
// written under another name; here each byte that is not part of UTF-8 is held as a lone
// surrogate (U+DC80 to U+DCFF), which decoded UTF-8 never holds, and can be given back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ArgumentText {

// The argument's bytes as text, bytes that are not UTF-8 held one by one.
QString fromBytes(QByteArrayView bytes);
// The bytes the argument came as.
QByteArray toBytes(const QString &text);
// The text as a message shows it on its one line: held bytes and control characters as \xHH.
QString readable(const QString &text);

} // namespace ArgumentText
