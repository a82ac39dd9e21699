/*
 * Turns a configuration's stored choices into the wording of the lists, and typed text back into
 * choices. The lookups reduce the typed text and the list entries to the same bare form and
 * compare those; text that matches nothing gives an empty optional. The functions that list what
 * is allowed draw on the same tables, so a message can offer what the lookups accept.
 */
#include "BoardConfiguration.h"

#include "ArgumentText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace BoardRules;

QString BoardConfiguration::modeName() const
{
    return FactsOf(mode).name;
}

QString BoardConfiguration::terminationName() const
{
    // An index outside the mode's list gives an empty text.
    return TerminationsOffered(mode).value(termination);
}

QString BoardConfiguration::positionName() const
{
    // The list has its own order, so the position number is first turned into an index.
    return Positions().value(PositionIndex(stackPosition));
}

namespace ChoiceWords {

namespace {

// "2-Wire RS-485" becomes "2wirers485".
QString comparable(const QString &text)
{
    QString letters;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            letters += c.toLower();
    }
    return letters;
}

std::optional<int> indexOf(const QStringList &texts, const QString &text)
{
    const QString wanted = comparable(text);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Text with no letter or digit, such as "--", reduces to nothing and must not match.
        if (!wanted.isEmpty() && comparable(texts[i]) == wanted)
            return int(i);
    }
    return std::nullopt;
}

// The position's own number ("Position 2" is 2), which the list does not show in order.
QString positionNumber(const QString &wording)
{
    // Takes the first digit alone, so it suits only one-digit positions.
    for (const QChar c : wording) {
        if (c.isDigit())
            return c;
    }
    return {};
}

QString quotedList(const QStringList &texts)
{
    QStringList quotedTexts;
    for (const QString &text : texts)
        quotedTexts << quoted(text);
    return quotedTexts.join(u", "_s);
}

} // namespace

std::optional<Mode> modeNamed(const QString &text)
{
    QStringList shortForms;
    for (const ModeFacts &facts : Modes())
        shortForms << facts.shortForm;
    // Full names are tried before short forms. Either index goes to ModeAt, so both lists must
    // keep its order.
    std::optional<int> index = indexOf(ModeNames(), text);
    if (!index)
        index = indexOf(shortForms, text);
    return index ? ModeAt(*index) : std::nullopt;
}

std::optional<int> terminationNamed(Mode mode, const QString &text)
{
    return indexOf(TerminationsOffered(mode), text);
}

std::optional<int> stackPositionNamed(const QString &text)
{
    // The matching drops punctuation, so "-1" and "Position -3" would pass for positions.
    static const QRegularExpression signedNumber(u"[-+\\x{2212}]\\s*\\d"_s);
    if (text.contains(signedNumber))
        return std::nullopt;
    const QStringList &wordings = Positions();
    // The index is a place in the list, and StackPosition turns it into the position's number.
    if (const std::optional<int> index = indexOf(wordings, text))
        return StackPosition(*index);
    const QString wanted = comparable(text);
    for (const QString &wording : wordings) {
        const QString number = positionNumber(wording);
        // Both "2" and "Position 2" give 2, the latter compared as "position2".
        if (wanted == number || wanted == u"position"_s + number)
            return number.toInt();
    }
    return std::nullopt;
}

QString modesAllowed()
{
    QStringList shortForms;
    for (const ModeFacts &facts : Modes())
        shortForms << facts.shortForm;
    return u"%1 (or %2)"_s.arg(quotedList(ModeNames()), shortForms.join(u", "_s));
}

QString terminationsAllowed(Mode mode)
{
    return quotedList(TerminationsOffered(mode));
}

QString positionsAllowed()
{
    QStringList numbers;
    for (const QString &wording : Positions())
        numbers << positionNumber(wording);
    // Sorting as text gives number order because each entry is a single digit.
    numbers.sort();
    return u"%1 or %2"_s.arg(numbers.join(u", "_s), quotedList(Positions()));
}

QString quoted(const QString &text)
{
    return u'"' + ArgumentText::readable(text) + u'"';
}

} // namespace ChoiceWords
