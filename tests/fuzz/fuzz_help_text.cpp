// The help text with any company and card names: it reads as a document whose heading, and the
// installed-cards paragraph when there is one, show the names exactly as written.
#include "HelpText.h"
#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Names are text: control characters, which no document shows, are left out of them.
QString textOf(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

// The first byte holds the switches (series, note, installed cards) and where the company name
// ends; the rest is the two names in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView names(data + 1, static_cast<qsizetype>(size - 1));
    const qsizetype split = names.size() * (data[0] >> 3) / 31;
    const HelpTextSettings settings{.companyName = textOf(names.first(split)),
                                    .cardName = textOf(names.sliced(split)),
                                    .series = (data[0] & 1) != 0,
                                    .multiPort = (data[0] & 2) != 0,
                                    .cardsListed = (data[0] & 4) != 0};
    QTextDocument document;
    readRtf(MakeHelpText(settings), document);
    const QString text = document.toRawText();

    const QString heading = settings.companyName + u' ' + settings.cardName
                            + (settings.series ? QStringLiteral(" Series") : QString())
                            + QStringLiteral(" Settings Program");
    check(text.startsWith(heading));
    const QString cards = QStringLiteral("To see a list of ") + settings.cardName
                          + QStringLiteral(" cards installed, click \"Display ") + settings.cardName
                          + QStringLiteral(" Cards Installed\" under the File menu.");
    if (settings.cardsListed)
        check(text.contains(cards));
    return 0;
}
