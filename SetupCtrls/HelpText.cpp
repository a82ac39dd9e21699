/*
 * Assembles user-visible texts from settings with functions that keep no state. The help text is
 * RTF, appended piece by piece to one byte array, so control words, braces and colour numbers in
 * separate pieces depend on each other. Names from the settings pass through the escaping function
 * before they enter the RTF, while the support text and heading are plain strings and take them as
 * they are.
 */
#include "HelpText.h"

using namespace Qt::StringLiterals;

namespace {
constexpr char CrLf[] = "\r\n";
} // namespace

QByteArray RtfEscaped(const QString &text)
{
    QByteArray escaped;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // These three characters are RTF syntax; a bare brace from a name would open or close a
        // group and upset the nesting of the whole document.
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            escaped += '\\';
            escaped += static_cast<char>(unit);
        } else if (unit < 0x80) {
            escaped += static_cast<char>(unit);
        } else {
            // RTF numbers are signed 16-bit: code units above 32767 are written negative. Each
            // half of a surrogate pair goes as its own escape, "?" standing in for readers
            // without Unicode.
            escaped += "\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
        }
    }
    return escaped;
}

QByteArray MakeHelpText(const HelpTextSettings &settings)
{
    const QByteArray card = RtfEscaped(settings.cardName);
    QByteArray text;
    text += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
            "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
            "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    text += CrLf;
    // Opens the bold group that the closing brace after "Settings Program" ends. Sizes are in half
    // points: the heading is 16 point, and the \fs24 after the group sets 12 point for what
    // follows.
    text += "{\\b " + RtfEscaped(settings.companyName) + ' ' + card;
    if (settings.series)
        text += " Series";
    text += " Settings Program}\\par\\par\\fs24";
    text += CrLf;
    text += "This program will help you configure the option jumpers and settings associated with this product. "
            "You should have the product in-hand when first using this program.\\par\\par";
    text += CrLf;
    text += "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par";
    text += CrLf;
    text += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
            "optional features of the product family.\\par\\par";
    text += CrLf;
    text += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
            "controlling the hardware device. Run this settings program again once the card is installed. ";
    text += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform "
            "the {\\cf3 calibration circles}.\\par\\par";
    // The line break also ends the control word \par; without it the next piece would be read as
    // the one word \parMouse.
    text += CrLf;
    text += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
            "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. ";
    text += "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par";
    text += CrLf;
    if (settings.multiPort) {
        // The first space after \emdash ends the control word and is swallowed; the second one
        // shows.
        text += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
                "options for each port are handled identically; ";
        text += "this program only shows the setup once, but you need to perform this setup for each group of "
                "options on your device.\\par\\par";
        text += CrLf;
    }
    if (settings.cardsListed) {
        text += "To see a list of " + card + " cards installed, click \"Display " + card
                + " Cards Installed\" under the File menu.\\par\\par";
        text += CrLf;
    }
    // Closes the group opened by {\rtf1, whichever optional paragraphs were added.
    text += "}";
    return text;
}

QString MakeTechSupportText(const QString &companyName, const QString &callHow)
{
    // callHow is set into the middle of a sentence, so it must read on from "You can call us" into
    // "for any of your product questions".
    return u"There are several ways to get technical support. First and fastest is to skim the relevant sections "
           "of the manual. However, some questions require personal assistance, and "_s
           + companyName + u" stands ready to provide that help. You can call us "_s + callHow
           + u" for any of your product questions.\r\n\r\nIn order to provide the best and fastest support "
             "possible, we ask that you be at your computer when you call, and have the "_s
           + companyName + u" product manual and Software Suite CD at hand."_s;
}

QString MakeHeadingCaption(const QString &cardName, bool series, bool found)
{
    // With card name ABC and series set, the results are "ABC Series Settings Program" and "No ABC
    // Series Card Found"; without series, "ABC Settings Program" and "No ABC Found".
    if (found)
        return cardName + (series ? u" Series"_s : QString()) + u" Settings Program"_s;
    return u"No "_s + cardName + (series ? u" Series Card"_s : QString()) + u" Found"_s;
}
