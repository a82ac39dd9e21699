#include "Fonts.h"

#include "StartupPhase.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>
#include <future>

namespace {

std::future<void> &pendingFontConfiguration()
{
    static std::future<void> pending;
    return pending;
}

// Lets the first installed substitute answer to the family the layout asks for ("MS Sans
// Serif"), so that a look-up by that name finds it at once. Qt's own substitution would first have fontconfig sort every installed
// font for a fallback to the missing name, and then list fallbacks for the substitute too
// (about 2.5 M instructions each, again at each new style of look-up).
void substitute(const QString &askedFamily, const QStringList &substitutes, const QStringList &installed)
{
    if (installed.contains(askedFamily, Qt::CaseInsensitive))
        return;
    for (const QString &family : substitutes) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            QPlatformFontDatabase::registerAliasToFontFamily(family, askedFamily);
            return;
        }
    }
    QFont::insertSubstitutions(askedFamily, substitutes);
}

} // namespace

void startLoadingFontConfiguration()
{
    std::future<void> &pending = pendingFontConfiguration();
    if (!pending.valid())
        pending = std::async(std::launch::async, [] {
            const StartupPhase phase("font configuration");
            FcInit(); // Qt's font database then finds it loaded
        });
}

void installFontSubstitutes()
{
    const StartupPhase phase("fonts");
    // Qt's first font look-up would otherwise read the configuration a second time.
    if (std::future<void> &pending = pendingFontConfiguration(); pending.valid())
        pending.get();
    const QStringList installed = QFontDatabase::families();
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList wideSans{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    substitute(QStringLiteral("MS Sans Serif"), sans, installed);
    substitute(QStringLiteral("Tahoma"), wideSans, installed);
    substitute(QStringLiteral("Verdana"), wideSans, installed);
}
