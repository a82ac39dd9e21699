// Arguments as text that keeps their bytes: any bytes come back as they came, UTF-8 reads as
// Qt reads it, and what a message shows of them stays on one line of printable characters.
#include "ArgumentText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool wellFormedUtf8(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);
    return text.toUtf8() == bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = ArgumentText::fromBytes(bytes);
    check(ArgumentText::toBytes(text) == bytes);
    if (wellFormedUtf8(bytes))
        check(text == QString::fromUtf8(bytes));
    const QString shown = ArgumentText::readable(text);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        check(c.unicode() >= 0x20 && c.unicode() != 0x7F);
        // Surrogates only in pairs: a held byte is shown as \xHH.
        if (c.isHighSurrogate())
            check(i + 1 < shown.size() && shown[++i].isLowSurrogate());
        else
            check(!c.isLowSurrogate());
    }
    return 0;
}
