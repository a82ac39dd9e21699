#include "HighlightType.h"

using namespace Qt::StringLiterals;

// Blue for information, yellow for settings, red for calibration. The menus stand in the menu
// bar in the order Settings, Calibration, Options, before Help.
const THighlightTypeFacts &highlightTypeFacts(THighlightType type)
{
    static const THighlightTypeFacts facts[] = {
        /* htOptions */
        {qRgb(0, 0, 255), 0.25f, 1.0f, 0.5f, u"information"_s, u"&Options"_s, u"Options"_s, {u"&Help"_s}},
        /* htSettings */
        {qRgb(255, 255, 0), 0.5f, 1.0f, 0.75f, u"setting"_s, u"&Settings"_s, u"Settings"_s,
         {u"&Calibration"_s, u"&Options"_s, u"&Help"_s}},
        /* htCalibration */
        {qRgb(255, 0, 0), 0.5f, 1.0f, 0.75f, u"calibration"_s, u"&Calibration"_s, u"Calibration"_s,
         {u"&Options"_s, u"&Help"_s}},
    };
    return facts[type];
}
