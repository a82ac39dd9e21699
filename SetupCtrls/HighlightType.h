#pragma once
// What a highlight's type decides, in one table: the ring's colour and strengths, the words
// that say its kind, and the menu that lists its groups.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtGlobal>

enum THighlightType : quint8 { htOptions, htSettings, htCalibration };

struct THighlightTypeFacts
{
    QRgb ringColor;
    float restStrength;
    float brightStrength;
    float litStrength;
    QString kindText;         // said to assistive technology: "setting, popup closed"
    QString menuCaption;      // the menu bar's menu that lists the type's groups
    QString menuNameStem;     // the stem of the menu's name, and of an item's without a stem of its own
    QStringList insertBefore; // the menu goes before the first of these in the menu bar, or at the end
};

const THighlightTypeFacts &highlightTypeFacts(THighlightType type);
