/*
 * Turns RTF bytes into formatted paragraphs of a text document in one forward pass. The read loop
 * sorts each byte into braces, control words and symbols, or text. Braces save and restore a
 * formatting state whose destination decides where characters go: into the body, into a font name,
 * or nowhere. Body characters gather in a run that enters the document when the character format
 * changes or the paragraph ends. The font and colour tables fill up along the way and are looked
 * up when a run is written, so they have to come before the text that uses them.
 */
#include "RtfReader.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Groups nested deeper than this share the formatting state of the deepest saved one, so that
// hostile input cannot make the stack grow without bound.
constexpr std::size_t MaxSavedGroups = 1000;
// RTF counts font sizes in half points, so 24 is 12 pt.
constexpr int DefaultHalfPoints = 24;
// 1638 pt, the largest size word processors offer.
constexpr int MaxHalfPoints = 3276;
// Held in 64 bits so that readParameter can multiply a value at this limit by ten and add a digit
// without overflow before it cuts the result back.
constexpr qint64 MaxParameter = std::numeric_limits<int>::max();
// Means that no font was selected. It lies outside the usual font numbers, and familyOf answers it
// with the default font.
constexpr int DefaultFont = -1;
// Being negative, it fails the range test in charFormat, which then sets no text colour.
constexpr int AutoColour = -1;
constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t LastCodePoint = 0x10FFFF;

// Where characters go at the moment. The value is part of the group state, so the closing brace of
// a table or skipped group brings back the destination around it.
enum class Destination { Text, FontTable, ColourTable, Skipped };

struct CharacterState
{
    int font = DefaultFont;
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    int colour = AutoColour;

    // appendToRun starts a new run when this comparison fails. Being defaulted, it takes in each
    // field added to the struct, but such a field also needs a line in charFormat to show.
    friend bool operator==(const CharacterState &, const CharacterState &) = default;
};

// Everything an opening brace saves and its closing brace restores. What must outlive a group,
// such as the font and colour tables, belongs in the parser instead.
struct GroupState
{
    Destination destination = Destination::Text;
    CharacterState character;
    Qt::Alignment alignment = Qt::AlignLeft;
    // How many characters after \u stand in for it in readers without Unicode.
    int fallbackLength = 1;
};

// What a control word does. Words that share an effect share a value, as the many skipped
// destinations do; a word not in the table is Unknown and changes nothing, while the text after it
// is still read.
enum class Keyword {
    Unknown,
    Binary,
    Bold,
    Character,
    ColourIndex,
    ColourTable,
    Red,
    Green,
    Blue,
    DefaultFont,
    Font,
    FontSize,
    FontTable,
    Plain,
    Paragraph,
    ParagraphDefaults,
    AlignLeft,
    AlignCentre,
    AlignRight,
    Justify,
    Unicode,
    FallbackLength,
    SkippedDestination,
};

// One control word, named without its backslash and parameter.
struct KeywordEntry
{
    std::string_view name;
    Keyword keyword;
    char16_t character = 0; // what a Character keyword stands for
};

// Sorted by name for the binary search. The skipped destinations hold text that is not part
// of the body: document properties, styles, pictures, headers, footnotes, field codes.
constexpr std::array Keywords{
    KeywordEntry{"aftncn", Keyword::SkippedDestination},
    KeywordEntry{"aftnsep", Keyword::SkippedDestination},
    KeywordEntry{"aftnsepc", Keyword::SkippedDestination},
    KeywordEntry{"annotation", Keyword::SkippedDestination},
    KeywordEntry{"b", Keyword::Bold},
    KeywordEntry{"bin", Keyword::Binary},
    KeywordEntry{"blue", Keyword::Blue},
    KeywordEntry{"bullet", Keyword::Character, u'\u2022'},
    KeywordEntry{"cf", Keyword::ColourIndex},
    KeywordEntry{"colortbl", Keyword::ColourTable},
    KeywordEntry{"deff", Keyword::DefaultFont},
    KeywordEntry{"emdash", Keyword::Character, u'\u2014'},
    KeywordEntry{"endash", Keyword::Character, u'\u2013'},
    KeywordEntry{"f", Keyword::Font},
    KeywordEntry{"filetbl", Keyword::SkippedDestination},
    KeywordEntry{"fldinst", Keyword::SkippedDestination},
    KeywordEntry{"fonttbl", Keyword::FontTable},
    KeywordEntry{"footer", Keyword::SkippedDestination},
    KeywordEntry{"footerf", Keyword::SkippedDestination},
    KeywordEntry{"footerl", Keyword::SkippedDestination},
    KeywordEntry{"footerr", Keyword::SkippedDestination},
    KeywordEntry{"footnote", Keyword::SkippedDestination},
    KeywordEntry{"fs", Keyword::FontSize},
    KeywordEntry{"ftncn", Keyword::SkippedDestination},
    KeywordEntry{"ftnsep", Keyword::SkippedDestination},
    KeywordEntry{"ftnsepc", Keyword::SkippedDestination},
    KeywordEntry{"green", Keyword::Green},
    KeywordEntry{"header", Keyword::SkippedDestination},
    KeywordEntry{"headerf", Keyword::SkippedDestination},
    KeywordEntry{"headerl", Keyword::SkippedDestination},
    KeywordEntry{"headerr", Keyword::SkippedDestination},
    KeywordEntry{"info", Keyword::SkippedDestination},
    KeywordEntry{"ldblquote", Keyword::Character, u'\u201C'},
    KeywordEntry{"line", Keyword::Character, u'\u2028'},
    KeywordEntry{"listoverridetable", Keyword::SkippedDestination},
    KeywordEntry{"listtable", Keyword::SkippedDestination},
    KeywordEntry{"lquote", Keyword::Character, u'\u2018'},
    KeywordEntry{"nonshppict", Keyword::SkippedDestination},
    KeywordEntry{"objdata", Keyword::SkippedDestination},
    KeywordEntry{"object", Keyword::SkippedDestination},
    KeywordEntry{"par", Keyword::Paragraph},
    KeywordEntry{"pard", Keyword::ParagraphDefaults},
    KeywordEntry{"pict", Keyword::SkippedDestination},
    KeywordEntry{"plain", Keyword::Plain},
    KeywordEntry{"private", Keyword::SkippedDestination},
    KeywordEntry{"qc", Keyword::AlignCentre},
    KeywordEntry{"qj", Keyword::Justify},
    KeywordEntry{"ql", Keyword::AlignLeft},
    KeywordEntry{"qr", Keyword::AlignRight},
    KeywordEntry{"rdblquote", Keyword::Character, u'\u201D'},
    KeywordEntry{"red", Keyword::Red},
    KeywordEntry{"revtbl", Keyword::SkippedDestination},
    KeywordEntry{"rquote", Keyword::Character, u'\u2019'},
    KeywordEntry{"rsidtbl", Keyword::SkippedDestination},
    KeywordEntry{"stylesheet", Keyword::SkippedDestination},
    KeywordEntry{"tab", Keyword::Character, u'\t'},
    KeywordEntry{"template", Keyword::SkippedDestination},
    KeywordEntry{"themedata", Keyword::SkippedDestination},
    KeywordEntry{"u", Keyword::Unicode},
    KeywordEntry{"uc", Keyword::FallbackLength},
    KeywordEntry{"xmlnstbl", Keyword::SkippedDestination},
};
// A word added out of order could be missed by the binary search; this stops the build instead.
static_assert(std::ranges::is_sorted(Keywords, {}, &KeywordEntry::name));

// The search gives the first entry not below the name, which may be a different word or the end of
// the table, hence both tests. For "fo" it stops at "footer", which is not equal, so the result is
// Unknown. Case counts: "PAR" is not "par".
const KeywordEntry &keywordNamed(std::string_view name)
{
    static constexpr KeywordEntry Unknown{{}, Keyword::Unknown};
    const auto *found = std::ranges::lower_bound(Keywords, name, {}, &KeywordEntry::name);
    return found != Keywords.end() && found->name == name ? *found : Unknown;
}

// Where Windows-1252 differs from Latin-1: 0x80 to 0x9F. Its five unassigned bytes read as
// the replacement character.
constexpr std::array<char16_t, 32> Windows1252High{
    u'\u20AC', u'\uFFFD', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\uFFFD', u'\u017D', u'\uFFFD',
    u'\uFFFD', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\uFFFD', u'\u017E', u'\u0178',
};

char32_t fromWindows1252(uchar byte)
{
    // Byte 0x92 takes entry 0x12 of the table, the right single quote U+2019; byte 0xE9 lies
    // outside the range and is its own code point, as in Latin-1.
    return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : byte;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is not a hex digit, which readHexEscape uses as its test.
int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A colour table entry as its components arrive; an entry without any is the automatic colour.
struct ColourEntry
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool hasComponent = false;
};

class RtfParser
{
public:
    RtfParser(QByteArrayView rtf, QTextDocument &document);

    void read();

private:
    bool atEnd() const { return FPos >= FInput.size(); }
    // Needs a byte to be left: callers test atEnd first.
    char peek() const { return FInput[FPos]; }

    void openGroup();
    void closeGroup();
    void readControl();
    void readControlWord();
    std::optional<int> readParameter();
    void readControlSymbol(char symbol);
    void readHexEscape();
    bool consumesFallback();

    void applyKeyword(const KeywordEntry &entry, std::optional<int> parameter);
    void applyCharacterProperty(Keyword keyword, std::optional<int> parameter);
    void applyColourComponent(Keyword keyword, int value);
    void setAlignment(Qt::Alignment alignment);
    void selectFont(int font);
    void skipBinary(int length);

    void plainByte(char byte);
    bool endsTableEntry();
    void byteCharacter(uchar byte);
    void unicodeCharacter(int parameter);
    void character(char32_t codePoint);
    void commitFontName();
    void commitColour();

    void appendToRun(char32_t codePoint);
    void flushRun();
    void endParagraph();
    void finishBlock(const GroupState &state);
    QTextCharFormat charFormat(const CharacterState &state) const;
    QString familyOf(int font) const;

    // A view without a copy: the caller's bytes have to stay in place until read has returned.
    QByteArrayView FInput;
    // The next byte to read. It stays between 0 and the input's size, which the length sum in
    // skipBinary relies on.
    qsizetype FPos = 0;
    QTextCursor FCursor;

    GroupState FState;
    std::vector<GroupState> FSavedStates;
    // Counts the open groups beyond MaxSavedGroups, so that their closing braces do not pop the
    // state of a group further out.
    qsizetype FUnsavedDepth = 0;
    int FFallbackToSkip = 0;

    QHash<int, QString> FFonts;
    int FDefaultFont = 0;
    int FFontBeingNamed = 0;
    QString FFontName;
    // Indexed by the number after \cf. An entry without a value is the automatic colour.
    std::vector<std::optional<QColor>> FColours;
    ColourEntry FColourBeingRead;

    QString FRun;
    // The format of the characters waiting in FRun, which may differ from FState by the time they
    // are written.
    CharacterState FRunCharacter;
    // The state of the last text or paragraph property: the document's last paragraph usually
    // has no \par and ends with the document's group, whose state is gone by then.
    GroupState FLastBodyState;
};

RtfParser::RtfParser(QByteArrayView rtf, QTextDocument &document)
    : FInput(rtf)
    , FCursor(&document)
{
}

void RtfParser::read()
{
    FCursor.beginEditBlock();
    while (!atEnd()) {
        const char c = FInput[FPos++];
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            readControl();
            break;
        case '\r':
        case '\n':
            break;
        default:
            plainByte(c);
        }
    }
    // By now the closing braces have put FState back to the outer state. In {\rtf1{\qc\b Title}}
    // it is left-aligned and not bold again, while FLastBodyState still holds centred and bold
    // from the last character.
    finishBlock(FLastBodyState);
    FCursor.endEditBlock();
}

void RtfParser::openGroup()
{
    FFallbackToSkip = 0;
    if (FSavedStates.size() < MaxSavedGroups)
        FSavedStates.push_back(FState);
    else
        ++FUnsavedDepth;
}

void RtfParser::closeGroup()
{
    FFallbackToSkip = 0;
    // Groups close from the innermost outwards, so the unsaved ones come first. With 1002 groups
    // open, two closing braces only count down and the third restores a state.
    if (FUnsavedDepth > 0) {
        --FUnsavedDepth;
        return;
    }
    if (FSavedStates.empty())
        return;
    // Saves a name that has no semicolon, as in {\f0 Arial}. The test has to come before FState is
    // replaced. A skipped group inside a font entry has another destination, so its closing brace
    // leaves a half-read name alone.
    if (FState.destination == Destination::FontTable)
        commitFontName();
    FState = FSavedStates.back();
    FSavedStates.pop_back();
}

void RtfParser::readControl()
{
    if (atEnd())
        return;
    // Letters start a control word of any length; any other byte is a control symbol of exactly
    // one. A backslash that ends the input is dropped.
    if (isAsciiLetter(peek())) {
        readControlWord();
        return;
    }
    readControlSymbol(FInput[FPos++]);
}

void RtfParser::readControlWord()
{
    const qsizetype start = FPos;
    while (!atEnd() && isAsciiLetter(peek()))
        ++FPos;
    const std::string_view name(FInput.data() + start, static_cast<std::size_t>(FPos - start));
    const std::optional<int> parameter = readParameter();
    // One space after the word is its delimiter and not text; a second one is text. For \bin the
    // data count starts after this space.
    if (!atEnd() && peek() == ' ')
        ++FPos;
    if (consumesFallback())
        return;
    applyKeyword(keywordNamed(name), parameter);
}

// Digits past the range of int still belong to the word; the value stops at the limit.
std::optional<int> RtfParser::readParameter()
{
    // A minus sign belongs to the parameter only if a digit follows. In "\b-x" the word has no
    // parameter and "-x" is text.
    const bool negative = FPos + 1 < FInput.size() && peek() == '-' && isDigit(FInput[FPos + 1]);
    if (negative)
        ++FPos;
    if (atEnd() || !isDigit(peek()))
        return std::nullopt;
    qint64 value = 0;
    // The cut happens at each digit, so a number of any length is read to its end. The largest
    // result is 2147483647, and its negative fits an int as well.
    for (; !atEnd() && isDigit(peek()); ++FPos)
        value = std::min(value * 10 + (peek() - '0'), MaxParameter);
    return static_cast<int>(negative ? -value : value);
}

void RtfParser::readControlSymbol(char symbol)
{
    // Comes before the fallback test because the two digits must be read first; readHexEscape
    // makes that test itself.
    if (symbol == '\'') {
        readHexEscape();
        return;
    }
    if (consumesFallback())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        character(static_cast<uchar>(symbol));
        break;
    case '~':
        character(0x00A0);
        break;
    case '_':
        character(0x2011);
        break;
    // Marks a group that readers may ignore if they do not know its keyword. This reader skips all
    // of them; the closing brace restores the destination.
    case '*':
        FState.destination = Destination::Skipped;
        break;
    case '\r':
    // A backslash at the end of a line means the same as \par.
    case '\n':
        endParagraph();
        break;
    default: // the optional hyphen \- and symbols this reader has no use for
        break;
    }
}

// An escape without two hex digits is dropped.
void RtfParser::readHexEscape()
{
    int value = 0;
    for (int digits = 0; digits < 2; ++digits) {
        // Stops in front of the byte that is not a hex digit, which is then read as usual: of \'4g
        // the g remains as text.
        if (atEnd() || hexDigitValue(peek()) < 0)
            return;
        value = value * 16 + hexDigitValue(FInput[FPos++]);
    }
    if (!consumesFallback())
        byteCharacter(static_cast<uchar>(value));
}

// A text character, escape or control word right after \u stands in for it and is dropped.
bool RtfParser::consumesFallback()
{
    if (FFallbackToSkip == 0)
        return false;
    --FFallbackToSkip;
    return true;
}

void RtfParser::applyKeyword(const KeywordEntry &entry, std::optional<int> parameter)
{
    // Handled even in skipped groups, because pictures there may carry raw data. Its bytes can
    // include braces and backslashes, which would upset the group nesting if they were read as
    // RTF.
    if (entry.keyword == Keyword::Binary) {
        skipBinary(parameter.value_or(0));
        return;
    }
    if (FState.destination == Destination::Skipped)
        return;
    switch (entry.keyword) {
    case Keyword::Character:
        character(entry.character);
        break;
    case Keyword::Paragraph:
        endParagraph();
        break;
    // Alignment is the one paragraph property kept, so resetting the paragraph amounts to aligning
    // left.
    case Keyword::ParagraphDefaults:
    case Keyword::AlignLeft:
        setAlignment(Qt::AlignLeft);
        break;
    case Keyword::AlignCentre:
        setAlignment(Qt::AlignHCenter);
        break;
    case Keyword::AlignRight:
        setAlignment(Qt::AlignRight);
        break;
    case Keyword::Justify:
        setAlignment(Qt::AlignJustify);
        break;
    case Keyword::Unicode:
        if (parameter)
            unicodeCharacter(*parameter);
        break;
    case Keyword::FallbackLength:
        FState.fallbackLength = std::max(parameter.value_or(1), 0);
        break;
    case Keyword::FontTable:
        FState.destination = Destination::FontTable;
        break;
    case Keyword::ColourTable:
        FState.destination = Destination::ColourTable;
        break;
    case Keyword::SkippedDestination:
        FState.destination = Destination::Skipped;
        break;
    case Keyword::DefaultFont:
        // \deff may come before the font table: the number is looked up only when text is
        // formatted.
        FDefaultFont = parameter.value_or(0);
        break;
    default:
        applyCharacterProperty(entry.keyword, parameter);
    }
}

void RtfParser::applyCharacterProperty(Keyword keyword, std::optional<int> parameter)
{
    switch (keyword) {
    case Keyword::Plain:
        FState.character = CharacterState{};
        break;
    case Keyword::Font:
        selectFont(parameter.value_or(0));
        break;
    case Keyword::FontSize:
        // A missing, zero or negative size gives 12 pt. The parameter is dereferenced only when it
        // is above 0 and therefore present. \fs23 is stored as 23 and becomes 11.5 pt.
        FState.character.halfPoints = parameter.value_or(0) > 0 ? std::min(*parameter, MaxHalfPoints)
                                                               : DefaultHalfPoints;
        break;
    case Keyword::Bold:
        // \b alone switches bold on and \b0 switches it off.
        FState.character.bold = parameter.value_or(1) != 0;
        break;
    case Keyword::ColourIndex:
        FState.character.colour = parameter.value_or(0);
        break;
    case Keyword::Red:
    case Keyword::Green:
    case Keyword::Blue:
        // Clamped to the range QColor accepts for a component; a missing number counts as 0.
        applyColourComponent(keyword, std::clamp(parameter.value_or(0), 0, 255));
        break;
    default: // words this reader does not know, and words with no visible effect
        break;
    }
}

void RtfParser::applyColourComponent(Keyword keyword, int value)
{
    // Colour components have a meaning only inside the colour table; elsewhere they are dropped so
    // that they cannot leak into its next entry.
    if (FState.destination != Destination::ColourTable)
        return;
    if (keyword == Keyword::Red)
        FColourBeingRead.red = value;
    else if (keyword == Keyword::Green)
        FColourBeingRead.green = value;
    else
        FColourBeingRead.blue = value;
    FColourBeingRead.hasComponent = true;
}

void RtfParser::setAlignment(Qt::Alignment alignment)
{
    FState.alignment = alignment;
    // An alignment word may come after the last character of the last paragraph and still applies
    // to it. Alignment inside a table group does not concern the body.
    if (FState.destination == Destination::Text)
        FLastBodyState.alignment = alignment;
}

// In the font table \f numbers the font about to be named; elsewhere it selects a font.
void RtfParser::selectFont(int font)
{
    if (FState.destination == Destination::FontTable) {
        // The name gathered so far belongs to the previous number, so it is saved before the
        // number changes.
        commitFontName();
        FFontBeingNamed = font;
    } else {
        FState.character.font = font;
    }
}

void RtfParser::skipBinary(int length)
{
    // Moves by the count or to the end of the input, whichever is nearer. A negative count moves
    // nothing.
    FPos += std::clamp<qsizetype>(length, 0, FInput.size() - FPos);
}

void RtfParser::plainByte(char byte)
{
    if (consumesFallback())
        return;
    if (byte == ';' && endsTableEntry())
        return;
    byteCharacter(static_cast<uchar>(byte));
}

// Returns false in body text and skipped groups, where a semicolon is an ordinary character.
bool RtfParser::endsTableEntry()
{
    if (FState.destination == Destination::FontTable)
        commitFontName();
    else if (FState.destination == Destination::ColourTable)
        commitColour();
    else
        return false;
    return true;
}

// Control characters are not text in RTF; only the words for tab and line break make them.
void RtfParser::byteCharacter(uchar byte)
{
    if (byte >= 0x20)
        character(fromWindows1252(byte));
}

// Negative values are how RTF writes code units above 0x7FFF in its signed 16-bit parameter.
void RtfParser::unicodeCharacter(int parameter)
{
    const qint64 value = parameter < 0 ? qint64{parameter} + 0x10000 : parameter;
    FFallbackToSkip = FState.fallbackLength;
    if (value < 0 || value > LastCodePoint)
        character(ReplacementCharacter);
    else if (value >= 0x20)
        character(static_cast<char32_t>(value));
}

void RtfParser::character(char32_t codePoint)
{
    // Characters in the colour table and in skipped groups match neither branch and vanish here.
    if (FState.destination == Destination::Text)
        appendToRun(codePoint);
    else if (FState.destination == Destination::FontTable)
        FFontName += QChar::fromUcs4(codePoint);
}

void RtfParser::commitFontName()
{
    // A semicolon and the closing brace after it both call this; the second call finds no name and
    // must not overwrite the entry with an empty one.
    if (FFontName.isEmpty())
        return;
    FFonts.insert(FFontBeingNamed, FFontName.trimmed());
    FFontName.clear();
}

void RtfParser::commitColour()
{
    // Takes the entry and resets it in one step, so the next colour starts without components.
    // Each semicolon adds one entry, which keeps positions equal to \cf numbers:
    // "\colortbl;\red255\green0\blue0;" gives the automatic colour at 0 and red at 1.
    const ColourEntry entry = std::exchange(FColourBeingRead, ColourEntry{});
    FColours.push_back(entry.hasComponent ? std::optional(QColor(entry.red, entry.green, entry.blue))
                                          : std::nullopt);
}

// Characters gather while their format stays the same and go into the document together.
void RtfParser::appendToRun(char32_t codePoint)
{
    // The format is compared when a character arrives, not when a property changes, so switching
    // bold on and off with no text between does not split the run.
    if (!FRun.isEmpty() && FRunCharacter != FState.character)
        flushRun();
    FRunCharacter = FState.character;
    FLastBodyState = FState;
    FRun += QChar::fromUcs4(codePoint);
}

void RtfParser::flushRun()
{
    if (FRun.isEmpty())
        return;
    // Uses the run's own format, since FState may already hold the one for the text to come.
    FCursor.insertText(FRun, charFormat(FRunCharacter));
    FRun.clear();
}

void RtfParser::endParagraph()
{
    // Paragraph ends inside tables and skipped groups add nothing to the body.
    if (FState.destination != Destination::Text)
        return;
    finishBlock(FState);
    FCursor.insertBlock();
    // Gives the new paragraph a state to end with if the input stops before any text comes.
    FLastBodyState = FState;
}

// A paragraph takes the paragraph properties in force where it ends.
void RtfParser::finishBlock(const GroupState &state)
{
    // The waiting text belongs to this paragraph and has to be in the block before the block is
    // formatted and left.
    flushRun();
    QTextBlockFormat block;
    block.setAlignment(state.alignment);
    FCursor.setBlockFormat(block);
    // Gives the paragraph itself the format in force at its end, so that an empty one also has a
    // font size.
    FCursor.setBlockCharFormat(charFormat(state.character));
}

QTextCharFormat RtfParser::charFormat(const CharacterState &state) const
{
    QTextCharFormat format;
    // With no family known, none is set and the document's own default font applies.
    if (const QString family = familyOf(state.font); !family.isEmpty())
        format.setFontFamilies(QStringList{family});
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    // Covers the automatic colour, which is negative, and numbers past the end of the table; the
    // next test covers entries without a value. In all these cases the text keeps the default
    // colour.
    const bool inTable = state.colour >= 0 && static_cast<std::size_t>(state.colour) < FColours.size();
    if (inTable && FColours[static_cast<std::size_t>(state.colour)])
        format.setForeground(*FColours[static_cast<std::size_t>(state.colour)]);
    return format;
}

// A font missing from the table falls back to the default font.
QString RtfParser::familyOf(int font) const
{
    // Empty if the default font is not in the table either, which charFormat checks for.
    const QString defaultFamily = FFonts.value(FDefaultFont);
    return font == DefaultFont ? defaultFamily : FFonts.value(font, defaultFamily);
}

} // namespace

void readRtf(QByteArrayView rtf, QTextDocument &document)
{
    const bool undoRedo = document.isUndoRedoEnabled();
    // Switched off first, so that neither the clearing nor the inserted text is recorded as a step
    // to undo. Switching it off also empties the undo history, so earlier edits cannot be brought
    // back.
    document.setUndoRedoEnabled(false);
    document.clear();
    // The parser is created after the document is cleared, so its cursor starts in the one empty
    // paragraph that is left.
    RtfParser(rtf, document).read();
    document.setUndoRedoEnabled(undoRedo);
}
