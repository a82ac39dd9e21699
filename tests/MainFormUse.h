#pragma once
// The main window as a user works it while setting the board, for tests that must make their
// choices the user's way.

#include "BoardHighlight.h"
#include "ChoiceList.h"
#include "DipSwitch.h"
#include "RadioGroup.h"
#include "template.h"

#include <QTest>

// The main window with the popups that hold the board's controls open and held, as a user has
// them while setting the board.
[[nodiscard]] inline bool openPopups(TMainForm &form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    for (TBoardHighlight *highlight : {form.ModeHighlight, form.LoadHighlight0, form.PositionHighlight}) {
        highlight->MouseEnter(0);
        highlight->Click();
    }
    return form.ModeRadios->isVisible() && form.LoadCombo->isVisible() && form.PositionDips->isVisible();
}
