#include "Fonts.h"

#include "StartupPhase.h"

#include <QFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <future>

namespace {

std::future<void> &pendingFontConfiguration()
{
    static std::future<void> pending;
    return pending;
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
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList wideSans{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), wideSans);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), wideSans);
}
