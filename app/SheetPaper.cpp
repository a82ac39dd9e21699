#include "SheetPaper.h"

#include <QFile>
#include <QScopeGuard>

#include <cstring>
#include <langinfo.h>
#include <locale.h>

using namespace Qt::StringLiterals;

namespace SheetPaper {

namespace {

std::optional<QPageSize::PageSizeId> &chosenPaper()
{
    static std::optional<QPageSize::PageSizeId> paper;
    return paper;
}

// glibc keeps the paper's sides, in millimetres, as numbers where nl_langinfo's strings stand.
unsigned int paperSide(nl_item side, locale_t locale)
{
    const char *value = nl_langinfo_l(side, locale);
    unsigned int millimetres = 0;
    std::memcpy(&millimetres, &value, sizeof millimetres);
    return millimetres;
}

// The locale's paper, read without touching the program's own locale. Neither a locale the
// system does not have nor the C locale, which every unset variable leads to, names one.
std::optional<QPageSize::PageSizeId> localePaper()
{
    const locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(nullptr));
    if (!locale)
        return std::nullopt;
    const auto freed = qScopeGuard([locale] { freelocale(locale); });
    const QByteArray name = nl_langinfo_l(_NL_LOCALE_NAME(LC_PAPER), locale);
    if (name == "C" || name == "POSIX" || name.startsWith("C."))
        return std::nullopt;
    const bool letter = paperSide(_NL_PAPER_WIDTH, locale) == 216 && paperSide(_NL_PAPER_HEIGHT, locale) == 279;
    return letter ? QPageSize::Letter : QPageSize::A4;
}

// The first word of the first line that is not a comment, as libpaper reads the file.
std::optional<QPageSize::PageSizeId> systemPaper()
{
    QFile file(qEnvironmentVariable("PAPERCONF", u"/etc/papersize"_s));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            return fromName(line.simplified().section(u' ', 0, 0));
    }
    return std::nullopt;
}

} // namespace

QStringList names()
{
    return {u"a4"_s, u"letter"_s};
}

std::optional<QPageSize::PageSizeId> fromName(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    if (lower == u"a4")
        return QPageSize::A4;
    if (lower == u"letter")
        return QPageSize::Letter;
    return std::nullopt;
}

void choose(QPageSize::PageSizeId paper)
{
    chosenPaper() = paper;
}

QPageSize::PageSizeId paper()
{
    if (const auto chosen = chosenPaper())
        return *chosen;
    if (const auto fromLocale = localePaper())
        return *fromLocale;
    return systemPaper().value_or(QPageSize::A4);
}

} // namespace SheetPaper
