// The title-to-name maker: any title gives an identifier (or nothing), made only of the title's
// own characters in their order, the title itself when it is one already.
#include "HighlightNames.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isPart(QChar c)
{
    return isStart(c) || (c >= u'0' && c <= u'9');
}

bool isIdentifier(const QString &text)
{
    return !text.isEmpty() && isStart(text.front()) && std::all_of(text.begin(), text.end(), isPart);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// The bytes are the title in UTF-8, or in UTF-16 when the first byte is odd, so that titles
// meet letters beyond ASCII and lone surrogates as well as "&", digits and punctuation.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto *text = reinterpret_cast<const char *>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    const QString title = (data[0] & 1) != 0
                              ? QString(reinterpret_cast<const QChar *>(text), length / 2)
                              : QString::fromUtf8(text, length);
    const QString name = MakeNameText(title);

    check(name.isEmpty() || isIdentifier(name));
    if (isIdentifier(title) || title.isEmpty())
        check(name == title);
    check(MakeNameText(name) == name);
    // Everything from the first letter or "_" on that can stand in an identifier is kept, in order.
    qsizetype from = 0;
    while (from < title.size() && !isStart(title[from]))
        ++from;
    QString kept;
    for (qsizetype i = from; i < title.size(); ++i) {
        if (isPart(title[i]))
            kept += title[i];
    }
    check(name == kept);
    return 0;
}
