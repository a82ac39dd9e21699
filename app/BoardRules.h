#pragma once
// The board's rules as functions of plain values: which jumper states a mode needs, which
// jumpers a termination puts on, which DIP switch value a stack position has, and what a click
// on a jumper or a press on the switch chooses. The main window's handlers apply them to its
// controls; the command line and the settings sheet go through those handlers.

#include "SetupTypes.h"

#include <QStringList>
#include <array>

namespace BoardRules {

// The board's serial ports, A to H, in the board's order. Every port carries the same jumpers
// (four mode jumpers, rows 1 to 4, and a receive and a transmit termination jumper), and the
// rules below set every port alike.
const QStringList &Ports();

// The serial modes, in the order of the mode list.
enum Mode : int { RS232, RS422, TwoWireRS485, FourWireRS485 };
const QStringList &ModeNames();
// The mode the window starts in.
constexpr Mode StartupMode = FourWireRS485;

// A termination is the termination list's index read as bits; the last item of either list is
// full termination. No selection (-1) reads as every bit set.
constexpr int NoTermination = 0;
constexpr int TransmitTermination = 1;
constexpr int ReceiveTermination = 2;
const QStringList &Terminations();
// In 2-wire RS-485 one pair of lines carries both directions: terminated or not.
const QStringList &TwoWireTerminations();

// The positions are listed as 0, 2, 1, 3.
const QStringList &Positions();
// The stack position, 0 to 3, that a position's index in the list stands for.
int StackPosition(int position);

// The mode jumpers 0 to 3 of one column for a mode from 0 to 3; both columns are the same.
using ModeJumperRow = std::array<TJumperState, 4>;
ModeJumperRow ModeJumperStates(int mode);

// The list a mode other than RS-232 offers (RS-232 has no termination), and the termination it
// selects there: none stays none, any other (no selection too) becomes full termination.
const QStringList &TerminationsOffered(int mode);
int CarriedTermination(int termination, const QStringList &offered);

// Where the transmit and the receive jumpers' shunts sit for a termination.
struct TerminationJumpers
{
    TJumperState transmit;
    TJumperState receive;
};
TerminationJumpers TerminationJumperStates(int termination);

// The mode that a click leaving mode jumper 0 to 3 (of either column) in newState stands for, in
// the mode selected now: each jumper's new state names a mode the jumper has that state in, and
// jumper 2 flips the mode's low bit, telling RS-232 from RS-422 and 2-wire from 4-wire RS-485.
int ModeForJumperClick(int jumper, TJumperState newState, int mode);

// The termination bit a transmit or a receive jumper switches in a mode: in 2-wire RS-485 the one
// termination covers both directions.
int TerminationBitOf(bool receiveJumper, int mode);
// The termination after a click left a jumper switching bit in newState: on the upper pins sets
// the bit, on the lower pins clears it.
int TerminationAfterClick(int termination, int bit, TJumperState newState);

// The DIP switch's value for a position's index in the list (the index with both switches' bits
// flipped), and back.
quint32 DipValueForPosition(int position);
int PositionForDipValue(quint32 value);
// Every press moves the switches on by one, from both on round to both off.
quint32 DipValueAfterPress(quint32 value);

} // namespace BoardRules
