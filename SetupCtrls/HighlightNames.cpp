/*
 * Derives display and identifier texts from a title by dropping characters, without changing the
 * title passed in.
 */
#include "HighlightNames.h"

#include <algorithm>

namespace {

bool isIdentifierStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || (c >= u'0' && c <= u'9');
}

} // namespace

QString MakeCaptionText(const QString &title)
{
    return QString(title).remove(QLatin1Char('&'));
}

QString MakeNameText(const QString &title)
{
    const bool identifier = !title.isEmpty() && isIdentifierStart(title.front())
                            && std::all_of(title.begin(), title.end(), isIdentifierPart);
    if (title.isEmpty() || identifier)
        return title;
    QString name;
    for (const QChar c : title) {
        // The first kept character must pass the stricter test: "2nd Port-A" skips the "2" and
        // gives "ndPortA".
        if (name.isEmpty() ? isIdentifierStart(c) : isIdentifierPart(c))
            name += c;
    }
    return name;
}
