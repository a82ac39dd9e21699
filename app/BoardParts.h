#pragma once
// The jumpers and the DIP switch as the board names them, and where a configuration puts each:
// the words the window's labels, the settings sheet, the table and the comparison all use.

#include "BoardConfiguration.h"

#include <QList>
#include <QString>

#include <array>

// A jumper that every port carries: its name with %1 for the port's letter ("Mode jumper %1,
// row 1", "RX Term %1") and the labels printed beside its upper and its lower pins.
struct BoardJumper
{
    QString name;
    QString upperLabel;
    QString lowerLabel;

    // Its name on one port or on a span of them: "RX Term C", "RX Term A–H".
    QString nameOn(const QString &ports) const;
    // The label beside the pins the shunt is on; none while it is off.
    QString labelFor(TJumperState state) const;
};

namespace BoardParts {

// Each port's jumpers: the four mode jumpers, rows 1 to 4 from the top, then the receive and
// the transmit termination jumper.
enum JumperIndex { ModeRow1, ModeRow2, ModeRow3, ModeRow4, ReceiveTerm, TransmitTerm };
const std::array<BoardJumper, 6> &Jumpers();
const BoardJumper &Jumper(JumperIndex index);

// Where a configuration puts each jumper's shunt, on every port alike, in the order of Jumpers().
std::array<TJumperState, 6> ShuntsFor(const BoardConfiguration &configuration);

// The DIP switch that tells the board's stack position.
inline const QString DipSwitchName = QStringLiteral("DIP switch");
constexpr int DipSwitchCount = 2;
// Its switches for a stack position as binary text, switch 1 first: "10" is switch 1 on.
QString DipSwitchesFor(int stackPosition);

// Every port's letters as one span: "A–H".
QString AllPorts();

} // namespace BoardParts
