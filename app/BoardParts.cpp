/*
 * Turns a configuration into what a person sees on the board. The rules in BoardRules decide the
 * states, and the table in Jumpers() supplies the words, matched to them by position.
 */
#include "BoardParts.h"

#include "DipSwitch.h"

using namespace Qt::StringLiterals;

QString BoardJumper::nameOn(const QString &ports) const
{
    // replace() changes a string in place, so it works on a copy and the %1 stays for the next
    // port.
    return QString(name).replace(u"%1"_s, ports);
}

QString BoardJumper::labelFor(TJumperState state) const
{
    return state == jsRight ? upperLabel : state == jsLeft ? lowerLabel : QString();
}

namespace BoardParts {

const std::array<BoardJumper, 6> &Jumpers()
{
    // A termination jumper is ON on its upper pins and OFF on its lower pins.
    static const std::array<BoardJumper, 6> jumpers{{
        {u"Mode jumper %1, row 1"_s, u"485 or 422"_s, u"232"_s},
        {u"Mode jumper %1, row 2"_s, u"422 or 232"_s, u"485"_s},
        {u"Mode jumper %1, row 3"_s, u"422 or 4-wire 485"_s, u"232 or 2-wire 485"_s},
        {u"Mode jumper %1, row 4"_s, u"2-wire 485"_s, u"422 or 232 or 4-wire 485"_s},
        {u"RX Term %1"_s, u"ON"_s, u"OFF"_s},
        {u"TX Term %1"_s, u"ON"_s, u"OFF"_s},
    }};
    return jumpers;
}

const BoardJumper &Jumper(JumperIndex index)
{
    return Jumpers().at(std::size_t(index));
}

std::array<TJumperState, 6> ShuntsFor(const BoardConfiguration &configuration)
{
    const BoardRules::ModeJumperRow mode = BoardRules::ModeJumperStates(configuration.mode);
    const BoardRules::TerminationJumpers termination = BoardRules::TerminationJumperStates(configuration.termination);
    // The order is that of JumperIndex, receive before transmit, although TerminationJumpers holds
    // transmit first.
    return {mode[0], mode[1], mode[2], mode[3], termination.receive, termination.transmit};
}

QString DipSwitchesFor(int stackPosition)
{
    // Stack position 1 is index 2 of the list, and 2 with both bits flipped is 1, or switch 2
    // alone.
    const quint32 value = BoardRules::DipValueForPosition(BoardRules::PositionIndex(stackPosition));
    return normalisedBinaryText(QString::number(value, 2), DipSwitchCount);
}

QString AllPorts()
{
    return BoardRules::Ports().constFirst() + u'–' + BoardRules::Ports().constLast();
}

} // namespace BoardParts
