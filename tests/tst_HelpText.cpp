/*
 * Compares generated help, support and heading texts with expected values spelled out here. One
 * complete RTF document is the baseline: the first test matches it byte for byte, and the variant
 * rows change one setting and make the matching edit to a copy of it. Escaping of names is checked
 * twice, on its own and inside a finished document. Since whole texts are compared, a change of
 * wording has to be made here as well.
 */
#include "HelpText.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Declares the struct to Qt's meta-type system, for the settings column of variants_data().
Q_DECLARE_METATYPE(HelpTextSettings)

namespace {

// The help text for the board's settings, written out in full.
const QByteArray BoardHelpText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
    "{\\b TELVA KX8-SER Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this product. You "
    "should have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
    "features of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
    "controlling the hardware device. Run this settings program again once the card is installed. Repeat the "
    "{\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
    "{\\cf3 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
    "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
    "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n"
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options "
    "for each port are handled identically; this program only shows the setup once, but you need to perform "
    "this setup for each group of options on your device.\\par\\par\r\n"
    "}";

// The settings that give exactly BoardHelpText: several ports, so the note is present, but no
// "Series" in the title and no paragraph on installed cards. Each variant row starts from a fresh
// copy and changes one field.
HelpTextSettings boardSettings()
{
    return {.companyName = u"TELVA"_s, .cardName = u"KX8-SER"_s, .series = false, .multiPort = true,
            .cardsListed = false};
}

} // namespace

class TestHelpText : public QObject
{
    Q_OBJECT

private slots:
    void theBoardsHelpTextByteForByte()
    {
        // The comparison includes the CR LF line ends and the last byte, the brace that closes the
        // document.
        QCOMPARE(MakeHelpText(boardSettings()), BoardHelpText);
    }

    void variants_data()
    {
        QTest::addColumn<HelpTextSettings>("settings");
        QTest::addColumn<QByteArray>("expected");
        HelpTextSettings series = boardSettings();
        series.series = true;
        QTest::newRow("series") << series
                                << QByteArray(BoardHelpText).replace("KX8-SER Settings", "KX8-SER Series Settings");
        // The card name occurs once in the baseline, in the title, so the replacement touches
        // nothing else. A slash has no special meaning in RTF and stays as it is.
        HelpTextSettings cardB = boardSettings();
        cardB.cardName = u"KX8-SER/B"_s;
        QTest::newRow("card name B") << cardB << QByteArray(BoardHelpText).replace("KX8-SER", "KX8-SER/B");
        HelpTextSettings onePort = boardSettings();
        onePort.multiPort = false;
        // The note is the last paragraph, so the cut runs from its opening brace up to the
        // document's closing brace, which must stay. With 100 bytes and the note at 60, 100 - 1 -
        // 60 = 39 bytes go and byte 99 remains.
        const qsizetype note = BoardHelpText.indexOf("{\\fs32\\b Note:}");
        QTest::newRow("no note") << onePort << QByteArray(BoardHelpText).remove(note, BoardHelpText.size() - 1 - note);
        // The extra paragraph goes in at size() - 1, after the note and just inside the closing
        // brace.
        HelpTextSettings listed = boardSettings();
        listed.cardsListed = true;
        QTest::newRow("installed cards")
            << listed
            << QByteArray(BoardHelpText)
                   .insert(BoardHelpText.size() - 1, "To see a list of KX8-SER cards installed, click \"Display "
                                                     "KX8-SER Cards Installed\" under the File menu.\\par\\par\r\n");
    }

    void variants()
    {
        QFETCH(HelpTextSettings, settings);
        QFETCH(QByteArray, expected);
        QCOMPARE(MakeHelpText(settings), expected);
    }

    void namesShowAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("plain") << u"TELVA"_s << QByteArray("TELVA");
        QTest::newRow("backslash") << u"A\\B"_s << QByteArray("A\\\\B");
        QTest::newRow("braces") << u"{x}"_s << QByteArray("\\{x\\}");
        QTest::newRow("accent") << u"Zoë"_s << QByteArray("Zo\\u235?");
        // RTF takes the number as a signed 16-bit value: U+FB01 is 64257, and 64257 - 65536 =
        // -1279.
        QTest::newRow("beyond 32767") << u"\uFB01"_s << QByteArray("\\u-1279?");
        // Written as its two UTF-16 halves: 0xD83D is 55357, less 65536 gives -10179, and 0xDE00
        // is 56832, which gives -8704.
        QTest::newRow("outside the basic plane") << u"\U0001F600"_s << QByteArray("\\u-10179?\\u-8704?");
    }

    void namesShowAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, escaped);
        QCOMPARE(RtfEscaped(name), escaped);
        HelpTextSettings settings = boardSettings();
        settings.companyName = name;
        // Searching with the bold group's start and the card name around it ties the escaped name
        // to its place in the title.
        QVERIFY(MakeHelpText(settings).contains("{\\b " + escaped + " KX8-SER Settings Program}"));
    }

    // The company name goes in twice, the phrase with hours and number once, and an empty line
    // parts the two paragraphs.
    void techSupportText()
    {
        QCOMPARE(MakeTechSupportText(u"TELVA"_s, u"between 8 am and 5 pm Pacific Time at 1-800-555-0142"_s),
                 u"There are several ways to get technical support. First and fastest is to skim the relevant "
                 "sections of the manual. However, some questions require personal assistance, and TELVA stands "
                 "ready to provide that help. You can call us between 8 am and 5 pm Pacific Time at "
                 "1-800-555-0142 for any of your product questions.\r\n\r\nIn order to provide the best and "
                 "fastest support possible, we ask that you be at your computer when you call, and have the "
                 "TELVA product manual and Software Suite CD at hand."_s);
    }

    // The "not found" captions differ by more than the word "Series": with it comes "Card", which
    // the plain caption lacks.
    void headingCaption_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("caption");
        QTest::newRow("found") << false << true << u"KX8-SER Settings Program"_s;
        QTest::newRow("found, series") << true << true << u"KX8-SER Series Settings Program"_s;
        QTest::newRow("not found") << false << false << u"No KX8-SER Found"_s;
        QTest::newRow("not found, series") << true << false << u"No KX8-SER Series Card Found"_s;
    }

    void headingCaption()
    {
        QFETCH(bool, series);
        QFETCH(bool, found);
        QFETCH(QString, caption);
        QCOMPARE(MakeHeadingCaption(u"KX8-SER"_s, series, found), caption);
    }
};

// Nothing here needs a widget or a font, so an application object without a display will do.
QTEST_GUILESS_MAIN(TestHelpText)
#include "tst_HelpText.moc"
