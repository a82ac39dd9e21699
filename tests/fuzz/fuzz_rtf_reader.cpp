#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

// Besides crashes and sanitizer reports, a control character other than the tab in the text
// is a fault: the reader drops them all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    readRtf(QByteArrayView(data, static_cast<qsizetype>(size)), document);
    for (const QChar c : document.toRawText()) {
        if (c.unicode() < 0x20 && c != u'\t')
            std::abort();
    }
    return 0;
}
