#pragma once
// The board's rules as functions of plain values: which jumper states a mode needs, which
// jumpers a termination puts on, which DIP switch value a stack position has, and what a click
// on a jumper or a press on the switch chooses. The main window's handlers apply them to its
// controls; the command line and the settings sheet go through those handlers.

#include "SetupTypes.h"

#include <QStringList>
#include <array>
#include <optional>

namespace BoardRules {

// The board's serial ports, A to H, in the board's order. Every port carries the same jumpers
// (four mode jumpers, rows 1 to 4, and a receive and a transmit termination jumper), and the
// rules below set every port alike.
const QStringList &Ports();

// The serial modes, in the order of the mode list.
enum class Mode { RS232, RS422, TwoWireRS485, FourWireRS485 };
// The mode the window starts in.
constexpr Mode StartupMode = Mode::FourWireRS485;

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
// The list's index of a stack position, 0 to 3; -1 for a number that is not one.
int PositionIndex(int stackPosition);

// The mode jumpers 0 to 3 of one column; both columns are the same.
using ModeJumperRow = std::array<TJumperState, 4>;

// What the board and the program know of a mode.
struct ModeFacts
{
    Mode mode;
    // As the mode list words it, and the short form the command line also takes.
    QString name;
    QString shortForm;
    ModeJumperRow jumpers;
    // The terminations a person may choose in the mode: RS-232 has none, so only "No
    // Termination", which its hidden list keeps saying.
    QStringList terminations;
    // The mode a click that moves mode jumper 2 switches to: RS-232 and RS-422 swap, as do
    // 2-wire and 4-wire RS-485.
    Mode jumper2Twin;
};

// Every mode, in the order of the mode list.
const std::array<ModeFacts, 4> &Modes();
const ModeFacts &FactsOf(Mode mode);
// The mode at an index of the mode list; none for an index out of the list (no selection).
std::optional<Mode> ModeAt(int index);
int IndexOf(Mode mode);
const QStringList &ModeNames();

ModeJumperRow ModeJumperStates(Mode mode);

// The terminations a mode offers (see ModeFacts), and the termination a new mode's list selects:
// none stays none, any other (no selection too) becomes full termination.
const QStringList &TerminationsOffered(Mode mode);
int CarriedTermination(int termination, const QStringList &offered);

// Where the transmit and the receive jumpers' shunts sit for a termination.
struct TerminationJumpers
{
    TJumperState transmit;
    TJumperState receive;
};
TerminationJumpers TerminationJumperStates(int termination);

// The mode that a click leaving mode jumper 0 to 3 (of either column) in newState stands for, in
// the mode selected now: jumpers 0, 1 and 3 name one mode for each state, and jumper 2 chooses
// between the mode and its twin.
Mode ModeForJumperClick(int jumper, TJumperState newState, Mode mode);

// The termination bit a transmit or a receive jumper switches in a mode: in 2-wire RS-485 the one
// termination covers both directions.
int TerminationBitOf(bool receiveJumper, Mode mode);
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
