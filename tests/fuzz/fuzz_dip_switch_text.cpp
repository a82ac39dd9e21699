// The DIP switch's binary text: the normaliser, the number the text spells, and a bank that
// takes any sequence of writes of its switch count, value and text and keeps the two in step.
#include "DipSwitch.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int ValueBits = 32;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool binaryDigitsOnly(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u'1'; });
}

// The number of the last 32 digits, read by Qt's own parser.
quint32 numberOf(const QString &digits)
{
    return digits.isEmpty() ? 0u : digits.right(ValueBits).toUInt(nullptr, 2);
}

void checkNormaliser(const QString &text, int numSwitches)
{
    QString digits;
    for (const QChar c : text) {
        if (c == u'0' || c == u'1')
            digits += c;
    }
    const QString normalised = normalisedBinaryText(text, numSwitches);
    if (digits.isEmpty() || numSwitches == 0) {
        check(normalised.isEmpty());
        return;
    }
    check(normalised.size() == numSwitches && binaryDigitsOnly(normalised));
    // Right-aligned: the text's last digits end the result, zeros before them; a switch without
    // a bit (beyond the 32nd from the right) reads 0.
    for (qsizetype fromRight = 0; fromRight < numSwitches; ++fromRight) {
        const QChar c = normalised[numSwitches - 1 - fromRight];
        const QChar expected = fromRight >= ValueBits || fromRight >= digits.size()
                                   ? u'0'
                                   : digits[digits.size() - 1 - fromRight];
        check(c == expected);
    }
    check(normalisedBinaryText(normalised, numSwitches) == normalised);
    check(binaryTextValue(normalised) == numberOf(normalised));
    check(binaryTextValue(digits) == numberOf(digits));
}

// After every write: exactly numSwitches characters, each 0 or 1, and the value they spell,
// which has no bit the bank lacks.
void checkBank(const TDipSwitch &bank)
{
    const QString text = bank.binaryValueStr();
    const int count = bank.numSwitches();
    check(text.size() == count && binaryDigitsOnly(text));
    check(bank.value() == numberOf(text));
    if (count < ValueBits)
        check(bank.value() < (1ull << count));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

// The first byte is a switch count, the rest text in UTF-8 for the normaliser; then the same
// bytes are read again as writes to a bank: 0 count, 1 value (four bytes), 2 text (a length
// byte, then UTF-8).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    checkNormaliser(QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1)),
                    data[0]);

    // One bank serves every input (making a widget costs more than the rest of a run), brought
    // back to the state of a new one first.
    static TDipSwitch bank;
    bank.setNumSwitches(3);
    bank.setValue(0);
    check(bank.binaryValueStr() == QStringLiteral("000"));
    for (size_t i = 0; i < size;) {
        const uint8_t operation = data[i++] % 3;
        if (operation == 0 && i < size) {
            bank.setNumSwitches(data[i++]);
        } else if (operation == 1 && i + 4 <= size) {
            quint32 value;
            std::memcpy(&value, data + i, 4);
            i += 4;
            bank.setValue(value);
        } else if (operation == 2 && i < size) {
            const size_t asked = data[i++]; // read before the room left is worked out from i
            const size_t length = std::min(asked, size - i);
            bank.setBinaryValueStr(QString::fromUtf8(reinterpret_cast<const char *>(data + i),
                                                     static_cast<qsizetype>(length)));
            i += length;
        } else {
            break;
        }
        checkBank(bank);
    }
    return 0;
}
