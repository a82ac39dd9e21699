/*
 * Feeds RTF text to readRtf and inspects the QTextDocument it fills. Most tests are tables: a slot
 * ending in _data supplies the input and the expected outcome, and the slot of the same name reads
 * the document and compares. The helpers reduce a document to plain values, textOf to a string and
 * formatOf with describe to a short phrase, so that a failed row shows a readable difference.
 * Further tests cover a complete help text, damaged and random input, processor time for large
 * inputs, and reading twice into one document.
 */
#include "RtfReader.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>
#include <memory>
#include <optional>

#include <time.h>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<QTextDocument> read(QByteArrayView rtf)
{
    auto document = std::make_unique<QTextDocument>();
    readRtf(rtf, *document);
    return document;
}

// The blocks' texts joined by '\n', each character as the document holds it (toPlainText would
// turn non-breaking spaces into spaces).
QString textOf(const QTextDocument &document)
{
    // A document has at least one block, so an empty one gives an empty string. Line breaks inside
    // a paragraph stay in the block as U+2028 and cannot be mistaken for the '\n' between blocks.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

QStringList blocksOf(const QTextDocument &document)
{
    return textOf(document).split(u'\n');
}

// The format every character of text has where it first follows context; none when it is
// missing or its characters differ.
std::optional<QTextCharFormat> formatOf(const QTextDocument &document, const QString &text,
                                        const QString &context = {})
{
    // The context is searched for together with the text, to pick one occurrence of a repeated
    // word. The match has to lie within one block, since find() does not look across paragraph
    // ends.
    const QTextCursor found = document.find(context + text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return std::nullopt;
    QTextCursor probe(found);
    // The selection covers context and text, so the start of the text is counted back from its
    // end: "popups for setup" is 16 characters long, and "setup" begins 5 before the end.
    const int start = found.selectionEnd() - static_cast<int>(text.size());
    // A cursor's charFormat() describes the character before its position, so the first character
    // is probed at start + 1 and the last at selectionEnd(). For a text of one character the loop
    // below does not run.
    probe.setPosition(start + 1);
    const QTextCharFormat first = probe.charFormat();
    for (int position = start + 2; position <= found.selectionEnd(); ++position) {
        probe.setPosition(position);
        if (probe.charFormat() != first)
            return std::nullopt;
    }
    return first;
}

// "bold 16pt #404040 Verdana": weight, size, colour ("auto" without one), family ("-" without).
QString describe(const std::optional<QTextCharFormat> &format)
{
    if (!format)
        return u"missing or mixed"_s;
    const QStringList families = format->fontFamilies().toStringList();
    // fontPointSize() is 0 when no size was set, so a row expecting 12pt requires the reader to
    // set its default size explicitly. The colour is tested by property, since a missing brush
    // would otherwise look like an ordinary colour.
    return u"%1 %2pt %3 %4"_s.arg(format->fontWeight() >= QFont::Bold ? u"bold"_s : u"regular"_s)
        .arg(format->fontPointSize())
        .arg(format->hasProperty(QTextFormat::ForegroundBrush) ? format->foreground().color().name() : u"auto"_s)
        .arg(families.isEmpty() ? u"-"_s : families.join(u','));
}

QByteArray repeated(QByteArrayView piece, int times)
{
    return piece.toByteArray().repeated(times);
}

// Wraps the content in balanced groups: a depth of 2 around "x" gives "{{x}}".
QByteArray nested(int depth, QByteArrayView inside)
{
    return QByteArray(depth, '{') + inside.toByteArray() + QByteArray(depth, '}');
}

// The help window's text as the program builds it.
QByteArray helpText()
{
    // This colour table has no leading semicolon, so entry 0 is the grey 64, 64, 64 and \cf0
    // selects #404040. In a table that starts with a semicolon, entry 0 is automatic. Of the two
    // spaces after \emdash, the first ends the control word and the second is text.
    QByteArray rtf = R"rtf({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}}{\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;}\viewkind4\uc1\pard\f0\fs32\cf0
{\b TELVA KX8-SER Settings Program}\par\par\fs24
This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.\par\par
{\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par
{\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional features of the product family.\par\par
{\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the {\cf3 calibration circles}.\par\par
Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.\par\par
{\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.\par\par
})rtf";
    // The raw string has bare line feeds; they become CR LF pairs here, which the reader must
    // ignore just the same.
    return rtf.replace("\n", "\r\n");
}

} // namespace

// Qt Test runs each slot once for every row of its _data slot; slots without one run once.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void characterFormat_data();
    void characterFormat();
    void alignment_data();
    void alignment();
    void helpTextParagraphs();
    void helpTextFormats();
    void malformed_data();
    void malformed();
    void randomBytes();
    void largeInputsTakeLinearTime_data();
    void largeInputsTakeLinearTime();
    void replacesEarlierContent();
};

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray(R"({\rtf1 Hello})") << u"Hello"_s;
    QTest::newRow("CR and LF ignored") << QByteArray("{\\rtf1 Hel\r\nl\no}") << u"Hello"_s;
    // The first space ends the control word and the second is text. After \b0 the only space is
    // swallowed, so "x" follows "two" directly.
    QTest::newRow("one space ends a word") << QByteArray(R"({\rtf1\b  two\b0 x})") << u" twox"_s;
    QTest::newRow("word ended by punctuation") << QByteArray(R"({\rtf1 a\b0,b})") << u"a,b"_s;
    QTest::newRow("unknown words and parameters") << QByteArray(R"({\rtf1\foo123 a\bar-5 b\baz c})")
                                                  << u"abc"_s;
    QTest::newRow("escaped symbols") << QByteArray(R"({\rtf1 a\\b\{c\}d})") << u"a\\b{c}d"_s;
    QTest::newRow("non-breaking space and hyphen") << QByteArray(R"({\rtf1 a\~b\_c})")
                                                   << u"a\u00A0b\u2011c"_s;
    QTest::newRow("optional hyphen") << QByteArray(R"({\rtf1 hy\-phen})") << u"hyphen"_s;
    QTest::newRow("hex escapes, Windows-1252") << QByteArray(R"({\rtf1\ansicpg1252 caf\'e9 \'80\'93x\'94 \'C9})")
                                               << u"café €“x” É"_s;
    // Windows-1252 assigns no character to byte 81, so the replacement character is expected and
    // the byte is not silently lost.
    QTest::newRow("hex escape of a byte unassigned in 1252") << QByteArray(R"({\rtf1 a\'81b})") << u"a\uFFFDb"_s;
    QTest::newRow("raw bytes, Windows-1252") << QByteArray("{\\rtf1 caf\xE9 \x80}") << u"café €"_s;
    QTest::newRow("unicode skips one fallback") << QByteArray(R"({\rtf1 a\u8212?b})") << u"a\u2014b"_s;
    QTest::newRow("unicode, space is the delimiter") << QByteArray(R"({\rtf1 a\u8212 ?b})") << u"a\u2014b"_s;
    QTest::newRow("uc0: no fallback") << QByteArray(R"({\rtf1\uc0 a\u8212 b})") << u"a\u2014b"_s;
    // The fallback is counted in units, not bytes: the whole hex escape is one and the whole
    // control word is the other, which leaves "b" as text.
    QTest::newRow("uc2: escape and word count as one") << QByteArray(R"({\rtf1\uc2 a\u8212\'97\emdash b})")
                                                       << u"a\u2014b"_s;
    QTest::newRow("negative unicode") << QByteArray(R"({\rtf1\u-4064?})") << u"\uF020"_s;
    // The two halves arrive as separate escapes, each with its own fallback: -10179 is D83D and
    // -8704 is DE00, which together make U+1F600.
    QTest::newRow("surrogate pair") << QByteArray(R"({\rtf1\u-10179?\u-8704?})") << u"\U0001F600"_s;
    // If the count of 2 outlived its group, the fallback would swallow the "y" as well as the
    // question mark.
    QTest::newRow("uc ends with its group") << QByteArray(R"({\rtf1{\uc2 x}\u8212?y})") << u"x\u2014y"_s;
    // Three fallback units are announced, but the brace comes first and ends the skipping, so "a"
    // and "b" both stay.
    QTest::newRow("fallback ends at a brace") << QByteArray(R"({\rtf1\uc3\u8212{a}b})") << u"\u2014ab"_s;
    QTest::newRow("special characters")
        << QByteArray(R"({\rtf1 \bullet\tab\emdash\endash\lquote\rquote\ldblquote\rdblquote})")
        << u"\u2022\t\u2014\u2013\u2018\u2019\u201C\u201D"_s;
    // Two \par in a row leave an empty paragraph between them.
    QTest::newRow("paragraphs") << QByteArray(R"({\rtf1 a\par b\par\par c})") << u"a\nb\n\nc"_s;
    QTest::newRow("line break stays in the paragraph") << QByteArray(R"({\rtf1 a\line b})") << u"a\u2028b"_s;
    QTest::newRow("backslash before a line end") << QByteArray("{\\rtf1 a\\\r\nb}") << u"a\nb"_s;
    QTest::newRow("tables show nothing")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}x})") << u"x"_s;
    QTest::newRow("starred destination") << QByteArray(R"({\rtf1{\*\generator Writer 1.0;}x{\*\unknown {y}}z})")
                                         << u"xz"_s;
    QTest::newRow("ignored destinations")
        << QByteArray(R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\header H}x{\footnote F}})")
        << u"x"_s;
    // The four bytes after the delimiter space are "}}{{" and must be passed over uninterpreted.
    // The next brace closes the picture group; counting the braces in the data would upset the
    // nesting.
    QTest::newRow("binary data in a picture") << QByteArray(R"({\rtf1{\pict\bin4 }}{{}x})") << u"x"_s;
    QTest::newRow("field shows its result")
        << QByteArray(R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt here}}.})") << u"see here."_s;
    QTest::newRow("old field instruction unstarred") << QByteArray(R"({\rtf1{\field{\fldinst PAGE}{\fldrslt 3}}})")
                                                     << u"3"_s;
    QTest::newRow("no header") << QByteArray("just text") << u"just text"_s;
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);

    QCOMPARE(textOf(*read(rtf)), text);
}

void TestRtfReader::characterFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("format");

    // The second font has nested starred groups before and after its name. Their content must stay
    // out of the name, which has to come out as "Courier New".
    const QByteArray fonts = R"({\fonttbl{\f0\fswiss Verdana;}{\f1\fmodern{\*\panose 0203}Courier New{\*\falt Cour};}})";
    // The leading semicolon makes entry 0 empty, which means the automatic colour. Entry 3 names
    // green alone, so red and blue count as zero.
    const QByteArray colours = R"({\colortbl;\red255\green0\blue0;\red0\green128\blue255;\green200;})";

    QTest::newRow("defaults") << QByteArray(R"({\rtf1 x})") << u"x"_s << u"regular 12pt auto -"_s;
    QTest::newRow("bold on and off") << QByteArray(R"({\rtf1\b x\b0 y})") << u"x"_s << u"bold 12pt auto -"_s;
    QTest::newRow("bold off") << QByteArray(R"({\rtf1\b x\b0 y})") << u"y"_s << u"regular 12pt auto -"_s;
    QTest::newRow("bold with a non-zero parameter") << QByteArray(R"({\rtf1\b2 x})") << u"x"_s
                                                    << u"bold 12pt auto -"_s;
    QTest::newRow("size in half points") << QByteArray(R"({\rtf1\fs33 x})") << u"x"_s << u"regular 16.5pt auto -"_s;
    // The number does not fit a machine integer; it has to be limited and must not wrap round to a
    // small or negative size.
    QTest::newRow("huge size clamped") << QByteArray(R"({\rtf1\fs99999999999999999999 x})") << u"x"_s
                                       << u"regular 1638pt auto -"_s;
    // The 20pt set first shows that a negative size returns to the default and is not merely
    // ignored.
    QTest::newRow("negative size is the default") << QByteArray(R"({\rtf1\fs40\fs-8 x})") << u"x"_s
                                                  << u"regular 12pt auto -"_s;
    // \deff comes before the font table, so the number can be turned into a family only once the
    // table has been read.
    QTest::newRow("default font") << QByteArray(R"({\rtf1\deff1)" + fonts + " x}") << u"x"_s
                                  << u"regular 12pt auto Courier New"_s;
    QTest::newRow("selected font") << QByteArray(R"({\rtf1\deff0)" + fonts + R"(\f1 x})") << u"x"_s
                                   << u"regular 12pt auto Courier New"_s;
    QTest::newRow("unknown font is the default") << QByteArray(R"({\rtf1\deff0)" + fonts + R"(\f7 x})") << u"x"_s
                                                 << u"regular 12pt auto Verdana"_s;
    // Here only the semicolons separate the fonts, so each must end its entry even though no group
    // closes.
    QTest::newRow("font table without inner groups")
        << QByteArray(R"({\rtf1{\fonttbl\f0 Arial;\f3 Times New Roman;}\f3 x})") << u"x"_s
        << u"regular 12pt auto Times New Roman"_s;
    QTest::newRow("colour") << QByteArray(R"({\rtf1)" + colours + R"(\cf2 x})") << u"x"_s
                            << u"regular 12pt #0080ff -"_s;
    // \cf1 is set first, so that \cf0 has to take a colour away; without it the row would pass
    // even if \cf0 did nothing.
    QTest::newRow("colour entry without components is auto") << QByteArray(R"({\rtf1)" + colours + R"(\cf1\cf0 x})")
                                                             << u"x"_s << u"regular 12pt auto -"_s;
    QTest::newRow("missing components are zero") << QByteArray(R"({\rtf1)" + colours + R"(\cf3 x})") << u"x"_s
                                                 << u"regular 12pt #00c800 -"_s;
    QTest::newRow("colour beyond the table is auto") << QByteArray(R"({\rtf1)" + colours + R"(\cf1\cf9 x})")
                                                     << u"x"_s << u"regular 12pt auto -"_s;
    QTest::newRow("group restores the format")
        << QByteArray(R"({\rtf1\deff0)" + fonts + colours + R"({\f1\fs40\b\cf1 x}y})") << u"y"_s
        << u"regular 12pt auto Verdana"_s;
    QTest::newRow("inside the group") << QByteArray(R"({\rtf1\deff0)" + fonts + colours + R"({\f1\fs40\b\cf1 x}y})")
                                      << u"x"_s << u"bold 20pt #ff0000 Courier New"_s;
    QTest::newRow("plain resets the character format")
        << QByteArray(R"({\rtf1\deff0)" + fonts + colours + R"(\f1\fs40\b\cf1 x\plain y})") << u"y"_s
        << u"regular 12pt auto Verdana"_s;
    QTest::newRow("pard keeps the character format") << QByteArray(R"({\rtf1\b\fs30\pard x})") << u"x"_s
                                                     << u"bold 15pt auto -"_s;
    // Plain characters, a hex escape and a Unicode escape must get equal formats, since formatOf
    // gives nothing for a mixed run.
    QTest::newRow("format of a run across an escape") << QByteArray(R"({\rtf1\b caf\'e9\u8364?})") << u"café€"_s
                                                      << u"bold 12pt auto -"_s;
    // Each of the 100,000 closing braces has to be matched with its opening, including levels too
    // deep to be remembered. Otherwise the bold from inside would still hold for "y", or in the
    // next row the outer bold would be lost.
    QTest::newRow("restored after groups beyond the depth cap")
        << QByteArray("{\\rtf1 " + nested(100000, "\\b x") + "y}") << u"y"_s << u"regular 12pt auto -"_s;
    QTest::newRow("outer format kept after groups beyond the depth cap")
        << QByteArray("{\\rtf1\\b " + nested(100000, "x") + "y}") << u"y"_s << u"bold 12pt auto -"_s;
}

void TestRtfReader::characterFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, probe);
    QFETCH(QString, format);

    const auto document = read(rtf);
    QCOMPARE(describe(formatOf(*document, probe)), format);
}

void TestRtfReader::alignment_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QList<int>>("alignments");

    const int left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight, justify = Qt::AlignJustify;
    QTest::newRow("default") << QByteArray(R"({\rtf1 a})") << QList<int>{left};
    // "b" sets no alignment of its own: a paragraph goes on with that of the one before until a
    // control word changes it.
    QTest::newRow("each paragraph") << QByteArray(R"({\rtf1\qc a\par b\par\qr c\par\qj d})")
                                    << QList<int>{centre, centre, right, justify};
    QTest::newRow("pard resets") << QByteArray(R"({\rtf1\qc a\par\pard b})") << QList<int>{centre, left};
    // The alignment that holds when the paragraph ends applies to the whole of it, so "a" is
    // right-aligned although \qr comes after its text.
    QTest::newRow("set where the paragraph ends") << QByteArray(R"({\rtf1 a\qr\par b})") << QList<int>{right, right};
    // The \par inside the group fixes "a" as centred. Closing the group then restores the left
    // alignment for the paragraph already begun.
    QTest::newRow("ends with the group") << QByteArray(R"({\rtf1{\qc a\par}b})") << QList<int>{centre, left};
}

void TestRtfReader::alignment()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QList<int>, alignments);

    const auto document = read(rtf);
    QList<int> actual;
    // alignment() reports AlignLeft for a block that has none set, so the reader may leave the
    // default unset.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        actual << static_cast<int>(block.blockFormat().alignment());
    QCOMPARE(actual, alignments);
}

void TestRtfReader::helpTextParagraphs()
{
    const QStringList paragraphs{
        u"TELVA KX8-SER Settings Program"_s,
        u"This program will help you configure the option jumpers and settings associated with this product. You "
        "should have the product in-hand when first using this program."_s,
        u"Yellow circles provide information on configuring jumpers and switches."_s,
        u"Blue circles are informational only. They provide information on standard and optional features of the "
        "product family."_s,
        u"Red circles handle calibration and types of configuration that require actually controlling the hardware "
        "device. Run this settings program again once the card is installed. Repeat the setup circles (using the "
        "same settings) to configure this program, then perform the calibration circles."_s,
        u"Mouse over the highlight circles to see configuration or information popups for setup, features, and "
        "calibration. Click a highlight circle to make its popup remain on-screen. You can have all or as many of "
        "these popups onscreen at the same time as you desire."_s,
        u"Note: Make sure to set the jumpers for each option group \u2014 the configuration options for each port "
        "are handled identically; this program only shows the setup once, but you need to perform this setup for "
        "each group of options on your device."_s,
    };
    QStringList expected;
    // Each paragraph of the help text ends with two \par, which leaves an empty block after it.
    // The second \par after the note opens one more, so seven paragraphs give 15 blocks.
    for (const QString &paragraph : paragraphs)
        expected << paragraph << QString();
    expected << QString();

    QCOMPARE(blocksOf(*read(helpText())), expected);
}

void TestRtfReader::helpTextFormats()
{
    const auto document = read(helpText());
    const auto formatOfText = [&](const QString &text, const QString &context = {}) {
        return describe(formatOf(*document, text, context));
    };

    QCOMPARE(formatOfText(u"TELVA KX8-SER Settings Program"_s), u"bold 16pt #404040 Verdana"_s);
    QCOMPARE(formatOfText(u"This program will help you"_s), u"regular 12pt #404040 Verdana"_s);
    QCOMPARE(formatOfText(u"Yellow circles"_s), u"bold 12pt #ffff40 Verdana"_s);
    // The space after "circles" lies outside the bold group, so it must already have the outer
    // format again.
    QCOMPARE(formatOfText(u" provide information on"_s), u"regular 12pt #404040 Verdana"_s);
    QCOMPARE(formatOfText(u"Blue circles"_s), u"bold 12pt #4040ff Verdana"_s);
    QCOMPARE(formatOfText(u"Red circles"_s), u"bold 12pt #ff4040 Verdana"_s);
    QCOMPARE(formatOfText(u"setup circles"_s), u"regular 12pt #ffff40 Verdana"_s);
    QCOMPARE(formatOfText(u" (using the same settings)"_s), u"regular 12pt #404040 Verdana"_s);
    QCOMPARE(formatOfText(u"calibration circles"_s), u"regular 12pt #ff4040 Verdana"_s);
    // "setup" first occurs in "setup circles"; the context leads to the later occurrence in the
    // list of popups. The next rows choose theirs in the same way.
    QCOMPARE(formatOfText(u"setup"_s, u"popups for "_s), u"regular 12pt #ffff40 Verdana"_s);
    QCOMPARE(formatOfText(u"features"_s, u"setup, "_s), u"regular 12pt #4040ff Verdana"_s);
    QCOMPARE(formatOfText(u", and "_s, u"features"_s), u"regular 12pt #404040 Verdana"_s);
    QCOMPARE(formatOfText(u"calibration"_s, u"features, and "_s), u"regular 12pt #ff4040 Verdana"_s);
    QCOMPARE(formatOfText(u"Note:"_s), u"bold 16pt #404040 Verdana"_s);
    QCOMPARE(formatOfText(u" Make sure"_s), u"regular 12pt #404040 Verdana"_s);
    QCOMPARE(formatOfText(u"group \u2014 the"_s), u"regular 12pt #404040 Verdana"_s);
}

void TestRtfReader::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ends after a backslash") << QByteArray(R"({\rtf1 ab\)") << u"ab"_s;
    QTest::newRow("ends in a control word") << QByteArray(R"({\rtf1 ab\f)") << u"ab"_s;
    QTest::newRow("ends in a parameter") << QByteArray(R"({\rtf1 ab\fs2)") << u"ab"_s;
    // A minus with no digit after it is not a parameter: the control word ends before it and the
    // minus is text.
    QTest::newRow("ends after a minus") << QByteArray(R"({\rtf1 ab\fs-)") << u"ab-"_s;
    QTest::newRow("ends after a hex escape mark") << QByteArray(R"({\rtf1 ab\')") << u"ab"_s;
    QTest::newRow("ends in a hex escape") << QByteArray(R"({\rtf1 ab\'e)") << u"ab"_s;
    // Without two hex digits only the escape mark is dropped, and the characters after it remain
    // as text.
    QTest::newRow("hex escape without digits") << QByteArray(R"({\rtf1 ab\'zq})") << u"abzq"_s;
    QTest::newRow("ends in a group") << QByteArray(R"({\rtf1 ab{\b cd)") << u"abcd"_s;
    QTest::newRow("ends in the font table") << QByteArray(R"({\rtf1{\fonttbl{\f0 Ari)") << QString();
    QTest::newRow("ends in a skipped destination") << QByteArray(R"({\rtf1 ab{\*\x cd)") << u"ab"_s;
    QTest::newRow("ends in a unicode fallback") << QByteArray(R"({\rtf1 \uc5\u8212)") << u"\u2014"_s;
    QTest::newRow("extra closing braces") << QByteArray(R"({\rtf1 ab}}}}})") << u"ab"_s;
    QTest::newRow("closing braces first") << QByteArray(R"(}}}}{\rtf1 ab})") << u"ab"_s;
    QTest::newRow("groups never closed") << QByteArray(R"({{{{{\rtf1 ab)") << u"ab"_s;
    QTest::newRow("100000 nested groups") << nested(100000, "deep") + "after" << u"deepafter"_s;
    QTest::newRow("deep groups in a skipped destination")
        << QByteArray("{\\*\\x " + nested(100000, "hidden") + "}shown") << u"shown"_s;
    // "c" still belongs to the starred group. It would show up if the skipping ended with the deep
    // groups and not at the closing brace of its own group.
    QTest::newRow("skipped destination goes on after deep groups")
        << QByteArray("{\\rtf1 a{\\*\\x " + nested(100000, "b") + "c}d}") << u"ad"_s;
    QTest::newRow("huge parameter") << QByteArray(R"({\rtf1\fs99999999999999999999 x})") << u"x"_s;
    QTest::newRow("100000 digits") << QByteArray("{\\rtf1\\b" + QByteArray(100000, '7') + " x}") << u"x"_s;
    QTest::newRow("100000 letters") << QByteArray("{\\rtf1\\" + QByteArray(100000, 'q') + " x}") << u"x"_s;
    QTest::newRow("u-1") << QByteArray(R"({\rtf1 \u-1?})") << u"\uFFFF"_s;
    QTest::newRow("u beyond Unicode") << QByteArray(R"({\rtf1 \u99999999?})") << u"\uFFFD"_s;
    QTest::newRow("u beyond a 16-bit negative") << QByteArray(R"({\rtf1 \u-99999?})") << u"\uFFFD"_s;
    // With no number there is no character to replace, so the question mark is ordinary text and
    // not a fallback.
    QTest::newRow("u without a number") << QByteArray(R"({\rtf1 a\u?b})") << u"a?b"_s;
    // The control character is dropped, but its fallback is still skipped; otherwise the question
    // mark would appear.
    QTest::newRow("u of a control character") << QByteArray(R"({\rtf1 a\u7?b})") << u"ab"_s;
    // However large the count, skipping stops at the end of the group, so "d" survives.
    QTest::newRow("huge uc") << QByteArray(R"({\rtf1\uc99999999999\u8212 abc}d)") << u"\u2014d"_s;
    // A length beyond the input takes all that is left. The negative length in the next row takes
    // nothing, so its "bc" stays.
    QTest::newRow("binary longer than the input") << QByteArray(R"({\rtf1 a\bin99999999999 bc})") << u"a"_s;
    QTest::newRow("negative binary length") << QByteArray(R"({\rtf1 a\bin-5 bc})") << u"abc"_s;
    // The _ba literal keeps its full length, whereas a QByteArray made from the bare literal would
    // end at the embedded zero byte. A raw tab is dropped too; only \tab produces one.
    QTest::newRow("control bytes dropped") << "{\\rtf1 a\0b\x01\tc\x1f\\'00d}"_ba << u"abcd"_s;
    // The star comes after text in its group, yet what follows it is skipped up to the closing
    // brace: "b" stays and "c" goes.
    QTest::newRow("star outside a group's start") << QByteArray(R"({\rtf1 a{b\*c}d})") << u"abd"_s;
}

void TestRtfReader::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);

    QCOMPARE(textOf(*read(rtf)), text);
}

// No input may crash, throw or leave control characters other than the tab in the text.
// Printable bytes without RTF syntax must come through as they are.
void TestRtfReader::randomBytes()
{
    // The fixed seed makes each run read the same inputs, so the round number in the message is
    // enough to find a failure again.
    QRandomGenerator random(20240611);
    // The backslash is listed three times to make control words and escapes frequent. Two bytes in
    // three come from this string and the rest are arbitrary.
    const QByteArray syntax = "{}\\\\\\'*-;0123456789 abfsucpqrtxin\r\n";
    for (int round = 0; round < 400; ++round) {
        QByteArray rtf(random.bounded(4000), '\0');
        for (char &byte : rtf)
            byte = random.bounded(3) == 0 ? static_cast<char>(random.bounded(256))
                                          : syntax[random.bounded(static_cast<int>(syntax.size()))];
        const QString text = textOf(*read(rtf));
        // '\n' is allowed only because textOf puts it between blocks.
        for (const QChar c : text)
            QVERIFY2(c.unicode() >= 0x20 || c == u'\t' || c == u'\n', qPrintable(u"round %1"_s.arg(round)));
    }

    QByteArray printable(20000, '\0');
    for (char &byte : printable) {
        do
            byte = static_cast<char>(random.bounded(0x20, 0x7F));
        while (byte == '{' || byte == '}' || byte == '\\');
    }
    QCOMPARE(textOf(*read(printable)), QString::fromLatin1(printable));
}

void TestRtfReader::largeInputsTakeLinearTime_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("blocks");

    // Repeat counts are divided by the length of the piece, so each input is about a megabyte:
    // "\par " has 5 bytes, which gives 209715 paragraph ends and one block more.
    constexpr int Mega = 1 << 20;
    QTest::newRow("opening braces") << QByteArray(Mega, '{') + "x" << 1 << 1;
    QTest::newRow("closing braces") << QByteArray(Mega, '}') + "x" << 1 << 1;
    QTest::newRow("nested groups") << nested(Mega / 2, "x") << 1 << 1;
    QTest::newRow("paragraphs") << repeated("\\par ", Mega / 5) << 0 << Mega / 5 + 1;
    // Each 15-byte piece adds two characters in different formats, so neighbouring runs cannot
    // merge and the document has to hold them all separately.
    QTest::newRow("format changes") << repeated("{\\b a}{\\fs30 b}", Mega / 15) << 2 * (Mega / 15) << 1;
    QTest::newRow("unicode escapes") << repeated("\\u8212?", Mega / 7) << Mega / 7 << 1;
    QTest::newRow("hex escapes") << repeated("\\'e9", Mega / 4) << Mega / 4 << 1;
    QTest::newRow("skipped destination") << "{\\*\\x " + QByteArray(Mega, 'a') + "}" << 0 << 1;
    QTest::newRow("font table") << "{\\fonttbl" + repeated("\\f1 Arial;", Mega / 10) + "}" << 0 << 1;
    // The table gets 174762 entries, so \cf9999 refers to one that exists; only the "x" after the
    // table counts as text.
    QTest::newRow("colour table") << "{\\colortbl" + repeated("\\red1;", Mega / 6) + "}\\cf9999 x" << 1 << 1;
}

// A megabyte of each construct is read in well under the time a quadratic step would need. The
// time is the thread's processor time, which a busy machine does not stretch.
void TestRtfReader::largeInputsTakeLinearTime()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, characters);
    QFETCH(int, blocks);

    // clock_gettime is a POSIX call. Two readings of this clock must come from the same thread, as
    // each thread has its own.
    const auto processorTime = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
    const auto started = processorTime();
    const auto document = read(rtf);
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(processorTime() - started).count();
    // characterCount() includes one separator for each block, even in an empty document, so
    // subtracting the blocks leaves the characters of text. Checking these counts before the time
    // keeps a reader that stops early from passing as fast.
    QCOMPARE(document->characterCount() - document->blockCount(), characters);
    QCOMPARE(document->blockCount(), blocks);
    QVERIFY2(milliseconds < 15000, qPrintable(u"%1 ms"_s.arg(milliseconds)));
}

void TestRtfReader::replacesEarlierContent()
{
    // The first read leaves two centred paragraphs in bold. After the second, neither the text nor
    // the character or paragraph format may show a trace of them.
    QTextDocument document;
    readRtf(R"({\rtf1\qc\b first\par second})", document);
    readRtf(R"({\rtf1 third})", document);

    QCOMPARE(textOf(document), u"third"_s);
    QCOMPARE(describe(formatOf(document, u"third"_s)), u"regular 12pt auto -"_s);
    QCOMPARE(document.begin().blockFormat().alignment(), Qt::AlignLeft);
}

// A QTextDocument needs fonts, hence the main function that creates a GUI application object and
// not merely a core one.
QTEST_MAIN(TestRtfReader)
#include "tst_RtfReader.moc"
