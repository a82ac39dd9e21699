#pragma once
// The texts of the setup supporter's windows, made from its settings: the help window's
// rich text, the technical-support text and the heading over the board.

#include <QByteArray>
#include <QString>

struct HelpTextSettings
{
    QString companyName;
    QString cardName;
    bool series = false;      // "Series" after the card name
    bool multiPort = false;   // the note on setting every option group
    bool cardsListed = false; // the paragraph on the installed-cards command
};

// The help text as an RTF document.
QByteArray MakeHelpText(const HelpTextSettings &settings);

// Text written into RTF so that it shows as written: backslashes and braces escaped, letters
// beyond ASCII as Unicode escapes.
QByteArray RtfEscaped(const QString &text);

QString MakeTechSupportText(const QString &companyName, const QString &callHow);

// The heading over the board: the program's name, or that no card was found.
QString MakeHeadingCaption(const QString &cardName, bool series, bool found);
