/*
 * Converts between a board's configuration and its text form, and moves that text to and from
 * disk. A read goes from the file's bytes through parse to a Reader, which splits them into lines,
 * checks the heading, collects the entries, renames old keys to the current ones and only then
 * interprets the values. The first failure ends the read with one message. Writing produces the
 * current version's text and replaces the file in one step.
 */
#include "ConfigurationFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cctype>

using namespace Qt::StringLiterals;
using namespace BoardRules;

namespace ConfigurationFile {

namespace {

// The pattern in readHeading spells this text out again, so the two must change together.
const QString Heading = u"KX8-SER configuration, version "_s;

// A "key = value" line as the file has it.
struct Entry
{
    QString key;
    QString value;
    int line;
};
using Entries = QList<Entry>;

const QString ModeKey = u"mode"_s;
const QString TerminationKey = u"termination"_s;
const QString PositionKey = u"position"_s;
const QString LabelKey = u"label"_s;
const QString SiteKey = u"site"_s;
const QString NoteKey = u"note"_s;

// The keys of each version of the format, in the order the version writes them.
const QStringList &keysOf(int version)
{
    // The order matters beyond writing: fromVersion1 pairs old and new keys by index, and
    // readConfiguration takes the first three as required.
    static const QStringList version1{u"Protocol/Mode"_s, u"Termination"_s, u"Position"_s};
    static const QStringList current{ModeKey, TerminationKey, PositionKey, LabelKey, SiteKey, NoteKey};
    return version == 1 ? version1 : current;
}

// Version 1 named the three choices as the settings table and the sheet name them, and kept no
// free texts.
void fromVersion1(Entries &entries)
{
    // "Protocol/Mode" is at index 0 and becomes "mode". The index is always found, since
    // readEntries refuses keys the file's version does not have. Values and line numbers stay as
    // they were.
    for (Entry &entry : entries)
        entry.key = keysOf(FormatVersion).at(keysOf(1).indexOf(entry.key));
}

// The step that brings a file of version n up to version n + 1 is at n - 1.
using Step = void (*)(Entries &);
// The array's size follows FormatVersion, so raising the version adds an element that stays null
// until its step is written here.
constexpr std::array<Step, FormatVersion - 1> Steps{fromVersion1};

} // namespace

// The result stays on one line whatever the text holds, because the reader splits at line feeds
// and refuses control characters. The quotes also keep spaces at either end, which the reader
// would otherwise trim off.
QString quotedText(const QString &text)
{
    QString written;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            written += u"\\\\"_s;
            break;
        case u'"':
            written += u"\\\""_s;
            break;
        case u'\n':
            written += u"\\n"_s;
            break;
        case u'\r':
            written += u"\\r"_s;
            break;
        case u'\t':
            written += u"\\t"_s;
            break;
        default:
            // The remaining control characters become two padded hexadecimal digits: 7 is written
            // \x07 and 127 is written \x7f.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                written += u"\\x%1"_s.arg(int(c.unicode()), 2, 16, QChar(u'0'));
            else
                written += c;
        }
    }
    return u'"' + written + u'"';
}

namespace {

// Why a quoted text does not read, or an empty string; the text read goes to unescaped.
QString unescape(const QString &quoted, QString &unescaped)
{
    // A lone quote both starts and ends with one; the size check refuses it before the slice would
    // get a length of -1.
    if (quoted.size() < 2 || !quoted.endsWith(u'"'))
        return u"the text has no closing quote"_s;
    const QStringView inside = QStringView(quoted).sliced(1, quoted.size() - 2);
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside[i];
        if (c == u'"')
            return u"a quote inside the text must be written \\\""_s;
        if (c != u'\\') {
            unescaped += c;
            continue;
        }
        // Steps onto the character after the backslash. In "abc\" the last quote was already taken
        // as the closing one, so the backslash has nothing after it.
        if (++i == inside.size())
            return u"the text ends in a lone backslash; write \\\\ for one"_s;
        switch (inside[i].unicode()) {
        case u'\\':
        case u'"':
            unescaped += inside[i];
            break;
        case u'n':
            unescaped += u'\n';
            break;
        case u'r':
            unescaped += u'\r';
            break;
        case u't':
            unescaped += u'\t';
            break;
        case u'x': {
            // Takes at most what is left, so a text ending in \x4 yields one digit and is refused
            // instead of being read past its end.
            const QStringView digits = inside.sliced(i + 1).first(std::min<qsizetype>(2, inside.size() - i - 1));
            // isxdigit is defined only for values an unsigned char can hold, so wider characters
            // are ruled out first.
            const bool hexadecimal = std::ranges::all_of(
                digits, [](QChar digit) { return digit.unicode() < 0x80 && std::isxdigit(digit.unicode()) != 0; });
            if (digits.size() != 2 || !hexadecimal)
                return u"\\x takes two hexadecimal digits"_s;
            unescaped += QChar(digits.toInt(nullptr, 16));
            // Moves to the second digit; the loop's own step then passes it. \x41 gives "A".
            i += 2;
            break;
        }
        default:
            return u"unknown escape \\%1; allowed: \\\\, \\\", \\n, \\r, \\t, \\xHH"_s.arg(inside[i]);
        }
    }
    return {};
}

QString quotedKeys(const QStringList &keys)
{
    QStringList quoted;
    for (const QString &key : keys)
        quoted << u'"' + key + u'"';
    return quoted.join(u", "_s);
}

// Reads one file's lines into a configuration, stopping at the first thing it does not
// understand.
class Reader
{
public:
    explicit Reader(const QString &shownName)
        : FName(shownName)
    {
    }

    // The order is fixed: the heading gives the version that decides which keys are allowed, and
    // the values are looked up under the current keys, which are there only after migrate. A
    // Reader keeps its lines and entries, so it serves one read.
    Reading read(const QByteArray &bytes)
    {
        BoardConfiguration configuration;
        if (!readLines(bytes) || !readHeading() || !readEntries())
            return {std::nullopt, FError};
        migrate();
        if (!readConfiguration(configuration))
            return {std::nullopt, FError};
        return {configuration, {}};
    }

private:
    // Always returns false, so a check can record its message and fail in one return statement.
    bool fail(int line, const QString &why)
    {
        FError = u"%1:%2: %3"_s.arg(FName).arg(line).arg(why);
        return false;
    }

    bool readLines(QByteArray bytes)
    {
        // The mark would otherwise stand before the heading and keep it from matching.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        // Splitting before decoding is sound, as a line feed byte never occurs inside a longer
        // UTF-8 sequence, and it lets a decoding error name its line.
        const QList<QByteArray> lines = bytes.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString line = decoder.decode(lines[i]);
            if (decoder.hasError())
                return fail(int(i + 1), u"not UTF-8 text; a configuration file is plain UTF-8 text"_s);
            // Must come before the control character check, which refuses a carriage return
            // anywhere else in the line. A tab passes that check.
            if (line.endsWith(u'\r'))
                line.chop(1);
            static const QRegularExpression control(u"[\\x00-\\x08\\x0a-\\x1f\\x7f]"_s);
            if (line.contains(control))
                return fail(int(i + 1), u"a control character; a configuration file is plain text"_s);
            FLines << line.trimmed();
        }
        // A file ends in a line feed: the empty text after it is no line.
        if (FLines.size() > 1 && FLines.constLast().isEmpty() && bytes.endsWith('\n'))
            FLines.removeLast();
        return true;
    }

    bool readHeading()
    {
        // At most nine digits, so the number always fits an int.
        static const QRegularExpression heading(u"^KX8-SER configuration, version (\\d{1,9})$"_s);
        const QRegularExpressionMatch match = heading.match(FLines.value(0));
        if (!match.hasMatch()) {
            return fail(1, u"not a KX8-SER configuration; its first line must be \"%1%2\""_s.arg(Heading).arg(FormatVersion));
        }
        FVersion = match.captured(1).toInt();
        if (FVersion > FormatVersion) {
            return fail(1, u"written in version %1 of the format by a newer program; this one reads versions 1 to %2"_s
                               .arg(FVersion)
                               .arg(FormatVersion));
        }
        if (FVersion < 1)
            return fail(1, u"there is no version %1 of the format; versions are 1 to %2"_s.arg(FVersion).arg(FormatVersion));
        return true;
    }

    bool readEntries()
    {
        const QStringList &keys = keysOf(FVersion);
        for (qsizetype i = 1; i < FLines.size(); ++i) {
            const QString &line = FLines[i];
            const int number = int(i + 1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            // The first "=" divides the line, so a value may hold more of them: "label = a=b"
            // gives "a=b". A "#" further along the line likewise belongs to the value.
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0)
                return fail(number, u"not a \"key = value\" line or a comment; keys: %1"_s.arg(quotedKeys(keys)));
            const Entry entry{line.first(equals).trimmed(), line.sliced(equals + 1).trimmed(), number};
            if (!keys.contains(entry.key))
                return fail(number, u"unknown key \"%1\"; allowed: %2"_s.arg(entry.key, quotedKeys(keys)));
            // The pointer is used before the next entry is added, as growing the list may move its
            // elements.
            if (const Entry *first = find(entry.key))
                return fail(number, u"\"%1\" is given again (first on line %2); give each key once"_s.arg(entry.key).arg(first->line));
            FEntries << entry;
        }
        return true;
    }

    // A version 1 file goes through Steps[0]; a file of the current version goes through none.
    void migrate()
    {
        for (int version = FVersion; version < FormatVersion; ++version)
            Steps.at(std::size_t(version - 1))(FEntries);
    }

    bool readConfiguration(BoardConfiguration &configuration)
    {
        // Named as the file's version names them: the first three keys of every version.
        const QStringList &fileKeys = keysOf(FVersion);
        // Looks for the current keys but tells the missing one as the file would spell it: a
        // version 1 file lacks "Termination", not "termination". No line can be blamed, so the
        // last one is named.
        for (int i = 0; i < 3; ++i) {
            if (!find(keysOf(FormatVersion).at(i))) {
                return fail(int(FLines.size()),
                            u"no \"%1\" line; a configuration gives %2"_s.arg(fileKeys.at(i), quotedKeys(fileKeys.first(3))));
            }
        }
        // Mode must come before termination, whose choices depend on it. The first failure skips
        // the rest, so its message is the one kept.
        return readMode(configuration) && readTermination(configuration) && readPosition(configuration)
            && readNote(LabelKey, configuration.notes.label) && readNote(SiteKey, configuration.notes.site)
            && readNote(NoteKey, configuration.notes.note);
    }

    bool readMode(BoardConfiguration &configuration)
    {
        // Dereferenced unchecked here and in the next two methods: readConfiguration has already
        // made sure the three keys are present.
        const Entry &entry = *find(ModeKey);
        const std::optional<Mode> mode = ChoiceWords::modeNamed(entry.value);
        if (!mode)
            return fail(entry.line, u"%1 is not a mode; allowed: %2"_s.arg(ChoiceWords::quoted(entry.value), ChoiceWords::modesAllowed()));
        configuration.mode = *mode;
        return true;
    }

    bool readTermination(BoardConfiguration &configuration)
    {
        const Entry &entry = *find(TerminationKey);
        // The result is an index into what this mode offers, so it means nothing apart from
        // configuration.mode.
        const std::optional<int> termination = ChoiceWords::terminationNamed(configuration.mode, entry.value);
        if (!termination) {
            return fail(entry.line, u"%1 is not offered in %2; allowed: %3"_s.arg(
                                        ChoiceWords::quoted(entry.value), ChoiceWords::quoted(configuration.modeName()),
                                        ChoiceWords::terminationsAllowed(configuration.mode)));
        }
        configuration.termination = *termination;
        return true;
    }

    bool readPosition(BoardConfiguration &configuration)
    {
        const Entry &entry = *find(PositionKey);
        const std::optional<int> position = ChoiceWords::stackPositionNamed(entry.value);
        if (!position) {
            return fail(entry.line, u"%1 is not a position; allowed: %2"_s.arg(ChoiceWords::quoted(entry.value),
                                                                              ChoiceWords::positionsAllowed()));
        }
        configuration.stackPosition = *position;
        return true;
    }

    // Quoted, with escapes, as the program writes it, or as it stands.
    bool readNote(const QString &key, QString &note)
    {
        // The notes are optional: a key not given, as in every version 1 file, leaves the note
        // unchanged.
        const Entry *entry = find(key);
        if (!entry)
            return true;
        // Escapes count only inside quotes, so an unquoted C:\new keeps its backslash.
        if (!entry->value.startsWith(u'"')) {
            note = entry->value;
            return true;
        }
        if (const QString why = unescape(entry->value, note); !why.isEmpty())
            return fail(entry->line, u"\"%1\": %2"_s.arg(key, why));
        return true;
    }

    // Returns null when the key is absent. The pointer holds only until FEntries next changes.
    const Entry *find(const QString &key) const
    {
        const auto found = std::ranges::find(FEntries, key, &Entry::key);
        return found == FEntries.cend() ? nullptr : &*found;
    }

    QString FName;
    QString FError;
    QStringList FLines;
    int FVersion = 0;
    Entries FEntries;
};

} // namespace

QByteArray text(const BoardConfiguration &configuration)
{
    QString text = Heading + QString::number(FormatVersion) + u'\n';
    text += u"%1 = %2\n"_s.arg(ModeKey, configuration.modeName());
    text += u"%1 = %2\n"_s.arg(TerminationKey, configuration.terminationName());
    text += u"%1 = %2\n"_s.arg(PositionKey, configuration.positionName());
    const BoardNotes &notes = configuration.notes;
    for (const auto &[key, note] : {std::pair{LabelKey, notes.label}, {SiteKey, notes.site}, {NoteKey, notes.note}}) {
        // Both values go in with one arg call, so a "%1" inside a note is written as it stands.
        if (!note.isEmpty())
            text += u"%1 = %2\n"_s.arg(key, quotedText(note));
    }
    return text.toUtf8();
}

Reading parse(const QByteArray &bytes, const QString &shownName)
{
    if (bytes.size() > MaximumSize)
        return {std::nullopt, u"%1: larger than a configuration file can be (64 KiB)"_s.arg(shownName)};
    return Reader(shownName).read(bytes);
}

Reading read(const QString &path, const QString &shownName)
{
    const QString name = shownName.isEmpty() ? path : shownName;
    // Checked first so that a folder is told in these words and not by whatever error opening it
    // gives.
    if (QFileInfo(path).isDir())
        return {std::nullopt, u"%1: a folder, not a configuration file"_s.arg(name)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, u"%1: %2"_s.arg(name, file.errorString())};
    // One byte more than a configuration may have tells a larger file without reading it all.
    const QByteArray bytes = file.read(MaximumSize + 1);
    // A read that fails midway can still return bytes; they must not be parsed as if they were the
    // whole file.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, u"%1: %2"_s.arg(name, file.errorString())};
    return parse(bytes, name);
}

QString write(const BoardConfiguration &configuration, const QString &path)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure before
    // that leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = text(configuration);
    if (file.write(bytes) != bytes.size()) {
        // The reason is taken before cancelWriting, which could change the file's error state.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace ConfigurationFile
