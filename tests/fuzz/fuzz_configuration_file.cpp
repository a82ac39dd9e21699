// The configuration file's reader on any bytes: it never crashes, what it reads is a choice the
// board offers, and what it reads is written back to a text that reads as the same.
#include "ConfigurationFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ConfigurationFile::Reading reading = ConfigurationFile::parse(bytes, QStringLiteral("fuzz.kx8"));
    check(reading.configuration.has_value() == reading.error.isEmpty());
    if (!reading.configuration) {
        check(reading.error.startsWith(QStringLiteral("fuzz.kx8")) && !reading.error.contains(u'\n'));
        return 0;
    }
    const BoardConfiguration &configuration = *reading.configuration;
    check(!configuration.modeName().isEmpty());
    check(!configuration.terminationName().isEmpty());
    check(!configuration.positionName().isEmpty());
    const ConfigurationFile::Reading again = ConfigurationFile::parse(ConfigurationFile::text(configuration),
                                                                      QStringLiteral("again.kx8"));
    check(again.configuration && *again.configuration == configuration);
    return 0;
}
