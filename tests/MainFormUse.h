#pragma once
// The main window as a user works it while setting the board, for tests that must make their
// choices the user's way.

#include "BoardHighlight.h"
#include "ChoiceList.h"
#include "DipSwitch.h"
#include "RadioGroup.h"
#include "template.h"

#include <QTest>

// The lists' items as the board's lists word them, in the lists' order.
inline const QStringList ModeNames{QStringLiteral("RS-232"), QStringLiteral("RS-422"), QStringLiteral("2-Wire RS-485"),
                                   QStringLiteral("4-Wire RS-485")};
inline const QStringList Terminations{QStringLiteral("No Termination"), QStringLiteral("Terminate Transmit"),
                                      QStringLiteral("Terminate Receive"), QStringLiteral("Terminate Both")};
inline const QStringList TwoWireTerminations{QStringLiteral("No Termination"), QStringLiteral("Termination")};
inline const QStringList Positions{QStringLiteral("Position 0 (directly on processor board)"),
                                   QStringLiteral("Position 2"), QStringLiteral("Position 1"),
                                   QStringLiteral("Position 3")};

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
