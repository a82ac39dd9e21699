#include "ArgumentText.h"

using namespace Qt::StringLiterals;

namespace ArgumentText {

namespace {

// A byte that is not part of UTF-8 is held in the text as one of these lone surrogates, which
// decoded UTF-8 never holds.
constexpr char16_t FirstHeldByte = 0xDC80;
constexpr char16_t LastHeldByte = 0xDCFF;

bool isHeldByte(QChar c)
{
    return c.unicode() >= FirstHeldByte && c.unicode() <= LastHeldByte;
}

// The length of the well-formed UTF-8 character that bytes start with, or 0.
qsizetype utf8CharacterLength(QByteArrayView bytes)
{
    const auto lead = uchar(bytes.front());
    const qsizetype length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > bytes.size())
        return 0;
    // Qt decodes overlong forms, surrogates and missing continuation bytes as replacement
    // characters.
    const QByteArrayView character = bytes.first(length);
    const bool wellFormed = !QString::fromUtf8(character).contains(QChar::ReplacementCharacter) || character == "\xEF\xBF\xBD";
    return wellFormed ? length : 0;
}

// The code point of a well-formed UTF-8 character, read here because Qt's decoders drop U+FEFF
// at the start of a text as a byte-order mark.
char32_t codePoint(QByteArrayView character)
{
    if (character.size() == 1)
        return uchar(character.front());
    char32_t value = uchar(character.front()) & (0x7F >> character.size());
    for (const char continuation : character.sliced(1))
        value = (value << 6) | (uchar(continuation) & 0x3F);
    return value;
}

void appendCodePoint(QString &text, char32_t point)
{
    if (QChar::requiresSurrogates(point)) {
        text += QChar(QChar::highSurrogate(point));
        text += QChar(QChar::lowSurrogate(point));
    } else {
        text += QChar(char16_t(point));
    }
}

} // namespace

QString fromBytes(QByteArrayView bytes)
{
    QString text;
    while (!bytes.isEmpty()) {
        const qsizetype length = utf8CharacterLength(bytes);
        if (length == 0) {
            text += QChar(char16_t(FirstHeldByte + uchar(bytes.front()) - 0x80));
            bytes = bytes.sliced(1);
        } else {
            appendCodePoint(text, codePoint(bytes.first(length)));
            bytes = bytes.sliced(length);
        }
    }
    return text;
}

QByteArray toBytes(const QString &text)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (isHeldByte(text[i])) {
            bytes += QStringView(text).sliced(from, i - from).toUtf8();
            bytes += char(text[i].unicode() - FirstHeldByte + 0x80);
            from = i + 1;
        }
    }
    return bytes + QStringView(text).sliced(from).toUtf8();
}

QString readable(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            shown += QStringView(text).sliced(i++, 2);
        else if (isHeldByte(c))
            shown += u"\\x%1"_s.arg(int(c.unicode() - FirstHeldByte + 0x80), 2, 16, QChar(u'0'));
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += u"\\x%1"_s.arg(int(c.unicode()), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace ArgumentText
