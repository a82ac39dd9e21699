/*
 * Answers each question about the board from small constant tables and bit operations, and keeps
 * no state that changes. Modes() is the central table: the jumper states, the terminations offered
 * and the twin of a mode are all read from its row. Terminations and positions travel as list
 * indexes, so the order of those lists is part of the rules.
 */
#include "BoardRules.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace BoardRules {

namespace {

constexpr quint32 BothSwitchesOn = 0b11;

TJumperState stateForBit(int termination, int bit)
{
    return (termination & bit) != 0 ? jsRight : jsLeft;
}

// The mode a click leaving mode jumper 0, 1 or 3 on its upper or its lower pins chooses, whatever
// the mode was. Jumper 2 chooses between the mode and its twin.
struct JumperClickModes
{
    int jumper;
    Mode upper;
    Mode lower;
};
// Jumper 0 on its upper pins fits three modes and RS-422 is the one chosen; its lower pins fit
// RS-232 alone.
constexpr std::array<JumperClickModes, 3> ClickModes{{
    {0, Mode::RS422, Mode::RS232},
    {1, Mode::RS422, Mode::FourWireRS485},
    {3, Mode::TwoWireRS485, Mode::FourWireRS485},
}};

} // namespace

const QStringList &Ports()
{
    static const QStringList ports{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s};
    return ports;
}

// The order is bound to the bits: index 1 is transmit, 2 is receive, and 3 is both together.
const QStringList &Terminations()
{
    static const QStringList terminations{u"No Termination"_s, u"Terminate Transmit"_s, u"Terminate Receive"_s,
                                          u"Terminate Both"_s};
    return terminations;
}

const QStringList &TwoWireTerminations()
{
    static const QStringList terminations{u"No Termination"_s, u"Termination"_s};
    return terminations;
}

const QStringList &Positions()
{
    static const QStringList positions{u"Position 0 (directly on processor board)"_s, u"Position 2"_s,
                                       u"Position 1"_s, u"Position 3"_s};
    return positions;
}

// ModeAt() and IndexOf() take a row's place here as the mode's index. Twins must differ in jumper
// 2, or a click on it could not tell them apart.
const std::array<ModeFacts, 4> &Modes()
{
    // Mode jumpers 0 to 3 of the A column; the B column always copies it.
    static const std::array<ModeFacts, 4> modes{{
        {Mode::RS232, u"RS-232"_s, u"RS232"_s, {jsLeft, jsRight, jsLeft, jsLeft},
         {Terminations().at(NoTermination)}, Mode::RS422},
        {Mode::RS422, u"RS-422"_s, u"RS422"_s, {jsRight, jsRight, jsRight, jsLeft}, Terminations(), Mode::RS232},
        {Mode::TwoWireRS485, u"2-Wire RS-485"_s, u"2W485"_s, {jsRight, jsLeft, jsLeft, jsRight}, TwoWireTerminations(),
         Mode::FourWireRS485},
        {Mode::FourWireRS485, u"4-Wire RS-485"_s, u"4W485"_s, {jsRight, jsLeft, jsRight, jsLeft}, Terminations(),
         Mode::TwoWireRS485},
    }};
    return modes;
}

const ModeFacts &FactsOf(Mode mode)
{
    // The result is used without a check for the end, so every Mode needs a row in the table.
    return *std::ranges::find(Modes(), mode, &ModeFacts::mode);
}

std::optional<Mode> ModeAt(int index)
{
    if (index < 0 || index >= int(Modes().size()))
        return std::nullopt;
    return Modes()[std::size_t(index)].mode;
}

int IndexOf(Mode mode)
{
    return int(std::ranges::find(Modes(), mode, &ModeFacts::mode) - Modes().begin());
}

const QStringList &ModeNames()
{
    static const QStringList names = [] {
        QStringList names;
        for (const ModeFacts &facts : Modes())
            names << facts.name;
        return names;
    }();
    return names;
}

int StackPosition(int position)
{
    constexpr std::array StackPositions{0, 2, 1, 3};
    // An index outside the list, such as -1 for no selection, makes at() throw std::out_of_range.
    return StackPositions.at(static_cast<std::size_t>(position));
}

int PositionIndex(int stackPosition)
{
    for (int index = 0; index < int(Positions().size()); ++index) {
        if (StackPosition(index) == stackPosition)
            return index;
    }
    return -1;
}

ModeJumperRow ModeJumperStates(Mode mode)
{
    return FactsOf(mode).jumpers;
}

const QStringList &TerminationsOffered(Mode mode)
{
    return FactsOf(mode).terminations;
}

int CarriedTermination(int termination, const QStringList &offered)
{
    // Terminate Transmit (1) becomes 3 in a list of four and 1 in the 2-wire list; RS-232's single
    // item gives 0.
    return termination == NoTermination ? NoTermination : int(offered.size()) - 1;
}

TerminationJumpers TerminationJumperStates(int termination)
{
    return {stateForBit(termination, TransmitTermination), stateForBit(termination, ReceiveTermination)};
}

Mode ModeForJumperClick(int jumper, TJumperState newState, Mode mode)
{
    if (jumper == 2) {
        const Mode twin = FactsOf(mode).jumper2Twin;
        // RS-232 has jumper 2 on its lower pins: a click leaving it there keeps RS-232, and one
        // leaving it on the upper pins gives RS-422.
        return ModeJumperStates(mode)[2] == newState ? mode : twin;
    }
    const JumperClickModes &modes = *std::ranges::find(ClickModes, jumper, &JumperClickModes::jumper);
    return newState == jsRight ? modes.upper : modes.lower;
}

int TerminationBitOf(bool receiveJumper, Mode mode)
{
    // The 2-wire list has only indexes 0 and 1, so both jumpers must switch bit 1 there.
    return receiveJumper && mode != Mode::TwoWireRS485 ? ReceiveTermination : TransmitTermination;
}

int TerminationAfterClick(int termination, int bit, TJumperState newState)
{
    return newState == jsRight ? termination | bit : termination & ~bit;
}

quint32 DipValueForPosition(int position)
{
    // Index 0 gives 3, both switches on, and index 1 gives 2. Flipping the same bits twice
    // restores the number, so PositionForDipValue() does the same.
    return static_cast<quint32>(position) ^ BothSwitchesOn;
}

int PositionForDipValue(quint32 value)
{
    return static_cast<int>(value ^ BothSwitchesOn);
}

quint32 DipValueAfterPress(quint32 value)
{
    return value == BothSwitchesOn ? 0 : value + 1;
}

} // namespace BoardRules
