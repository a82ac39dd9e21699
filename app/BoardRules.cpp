#include "BoardRules.h"

using namespace Qt::StringLiterals;

namespace BoardRules {

namespace {

constexpr quint32 BothSwitchesOn = 0b11;

// The A column's mode jumpers for each mode; the B column always copies the A column.
constexpr std::array<ModeJumperRow, 4> ModeJumperRows{{
    //  jumper 0  jumper 1  jumper 2  jumper 3
    {jsLeft, jsRight, jsLeft, jsLeft},   // RS-232
    {jsRight, jsRight, jsRight, jsLeft}, // RS-422
    {jsRight, jsLeft, jsLeft, jsRight},  // 2-Wire RS-485
    {jsRight, jsLeft, jsRight, jsLeft},  // 4-Wire RS-485
}};

TJumperState stateForBit(int termination, int bit)
{
    return (termination & bit) != 0 ? jsRight : jsLeft;
}

} // namespace

const QStringList &Ports()
{
    static const QStringList ports{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s};
    return ports;
}

const QStringList &ModeNames()
{
    static const QStringList names{u"RS-232"_s, u"RS-422"_s, u"2-Wire RS-485"_s, u"4-Wire RS-485"_s};
    return names;
}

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

int StackPosition(int position)
{
    constexpr std::array StackPositions{0, 2, 1, 3};
    return StackPositions.at(static_cast<std::size_t>(position));
}

ModeJumperRow ModeJumperStates(int mode)
{
    return ModeJumperRows.at(static_cast<std::size_t>(mode));
}

const QStringList &TerminationsOffered(int mode)
{
    return mode == TwoWireRS485 ? TwoWireTerminations() : Terminations();
}

int CarriedTermination(int termination, const QStringList &offered)
{
    return termination == NoTermination ? NoTermination : int(offered.size()) - 1;
}

TerminationJumpers TerminationJumperStates(int termination)
{
    return {stateForBit(termination, TransmitTermination), stateForBit(termination, ReceiveTermination)};
}

int ModeForJumperClick(int jumper, TJumperState newState, int mode)
{
    const bool upper = newState == jsRight;
    switch (jumper) {
    case 0:
        return upper ? RS422 : RS232;
    case 1:
        return upper ? RS422 : FourWireRS485;
    case 2:
        return upper ? mode | 1 : mode & ~1;
    default:
        return upper ? TwoWireRS485 : FourWireRS485;
    }
}

int TerminationBitOf(bool receiveJumper, int mode)
{
    return receiveJumper && mode != TwoWireRS485 ? ReceiveTermination : TransmitTermination;
}

int TerminationAfterClick(int termination, int bit, TJumperState newState)
{
    return newState == jsRight ? termination | bit : termination & ~bit;
}

quint32 DipValueForPosition(int position)
{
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
