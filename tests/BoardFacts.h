#pragma once
// The board's facts as its manual tables them, kept in one place for the tests that check a
// whole board after every action: the pins each mode's jumpers take, the termination jumpers
// each termination puts on, the switches each position sets. Rows are found by the texts the
// user reads, so that a check does not repeat the program's arithmetic (the termination's bits,
// the position's exclusive or).

#include "ChoiceList.h"
#include "DipSwitch.h"
#include "RadioGroup.h"
#include "ThreeJumper.h"
#include "template.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace BoardFacts {

// The board's ports. Each carries a column of four mode jumpers (rows 1 to 4) under its letter
// and a receive and a transmit termination jumper ("RX Term C", "TX Term C"); the program sets
// every port alike, and its windows draw only some of them (mode: G and H; termination: A and B).
inline const QStringList Ports{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                               QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")};

// The labels beside the upper and the lower pins of each row of mode jumpers, from row 1.
inline const QList<QStringList> ModeRowLabels{
    {QStringLiteral("485 or 422"), QStringLiteral("232")},
    {QStringLiteral("422 or 232"), QStringLiteral("485")},
    {QStringLiteral("422 or 4-wire 485"), QStringLiteral("232 or 2-wire 485")},
    {QStringLiteral("2-wire 485"), QStringLiteral("422 or 232 or 4-wire 485")}};

// A termination jumper is ON on its upper pins and OFF on its lower pins.
inline const QStringList TerminationLabels{QStringLiteral("ON"), QStringLiteral("OFF")};

// Jumpers as letters: R on the upper pins (jsRight), L on the lower pins (jsLeft), O open.
inline QString pins(std::initializer_list<const TThreeJumper *> jumpers)
{
    QString letters;
    for (const TThreeJumper *jumper : jumpers)
        letters += jumper->jumperState() == jsRight ? u'R' : jumper->jumperState() == jsLeft ? u'L' : u'O';
    return letters;
}

struct Mode
{
    QString name;
    QString jumpers;          // mode jumpers 0 to 3 (rows 1 to 4), the same on every port
    QStringList terminations; // the list's items while it shows
    bool terminationShown;
};

inline const QStringList FourTerminations{QStringLiteral("No Termination"), QStringLiteral("Terminate Transmit"),
                                          QStringLiteral("Terminate Receive"), QStringLiteral("Terminate Both")};

inline const QList<Mode> Modes{
    {QStringLiteral("RS-232"), QStringLiteral("LRLL"), {}, false},
    {QStringLiteral("RS-422"), QStringLiteral("RRRL"), FourTerminations, true},
    {QStringLiteral("2-Wire RS-485"), QStringLiteral("RLLR"),
     {QStringLiteral("No Termination"), QStringLiteral("Termination")}, true},
    {QStringLiteral("4-Wire RS-485"), QStringLiteral("RLRL"), FourTerminations, true},
};

struct Termination
{
    QString name;
    QString transmit; // TX Term A and B; every port the same
    QString receive;  // RX Term A and B; every port the same
};

inline const QList<Termination> Terminations{
    {QStringLiteral("No Termination"), QStringLiteral("LL"), QStringLiteral("LL")},
    {QStringLiteral("Terminate Transmit"), QStringLiteral("RR"), QStringLiteral("LL")},
    {QStringLiteral("Terminate Receive"), QStringLiteral("LL"), QStringLiteral("RR")},
    {QStringLiteral("Terminate Both"), QStringLiteral("RR"), QStringLiteral("RR")},
    {QStringLiteral("Termination"), QStringLiteral("RR"), QStringLiteral("LL")}, // 2-wire: one pair of lines
};

struct Position
{
    QString name;
    quint32 switchValue;
    QString switches; // as the switch spells its value
};

inline const QList<Position> Positions{
    {QStringLiteral("Position 0 (directly on processor board)"), 3, QStringLiteral("11")},
    {QStringLiteral("Position 2"), 2, QStringLiteral("10")},
    {QStringLiteral("Position 1"), 1, QStringLiteral("01")},
    {QStringLiteral("Position 3"), 0, QStringLiteral("00")},
};

template <typename Fact>
const Fact *named(const QList<Fact> &facts, const QString &name)
{
    const auto found = std::find_if(facts.begin(), facts.end(), [&](const Fact &fact) { return fact.name == name; });
    return found == facts.end() ? nullptr : &*found;
}

// What the form shows against the facts: empty while it agrees with them.
inline QString broken(const TMainForm &form)
{
    const QString modeName = form.ModeRadios->items().value(form.ModeRadios->itemIndex());
    const Mode *mode = named(Modes, modeName);
    if (!mode)
        return QStringLiteral("no mode chosen");
    const QString a = pins({form.ModeJumperA0, form.ModeJumperA1, form.ModeJumperA2, form.ModeJumperA3});
    const QString b = pins({form.ModeJumperB0, form.ModeJumperB1, form.ModeJumperB2, form.ModeJumperB3});
    if (a != mode->jumpers || b != mode->jumpers)
        return QStringLiteral("mode jumpers A %1, B %2 in %3").arg(a, b, modeName);
    if (form.LoadCombo->isHidden() == mode->terminationShown)
        return QStringLiteral("termination list %1 in %2")
            .arg(mode->terminationShown ? QStringLiteral("hidden") : QStringLiteral("shown"), modeName);
    if (mode->terminationShown && form.LoadCombo->items() != mode->terminations)
        return QStringLiteral("terminations [%1] in %2")
            .arg(form.LoadCombo->items().join(QStringLiteral(", ")), modeName);

    const QString terminationName = form.LoadCombo->currentText();
    const Termination *termination = named(Terminations, terminationName);
    if (!termination)
        return QStringLiteral("no termination chosen in %1").arg(modeName);
    const QString transmit = pins({form.LoadJumperTA, form.LoadJumperTB});
    const QString receive = pins({form.LoadJumperRA, form.LoadJumperRB});
    if (transmit != termination->transmit || receive != termination->receive)
        return QStringLiteral("termination jumpers TX %1, RX %2 for %3").arg(transmit, receive, terminationName);

    const QString positionName = form.PositionCombo->currentText();
    const Position *position = named(Positions, positionName);
    if (!position)
        return QStringLiteral("no position chosen");
    if (form.PositionDips->value() != position->switchValue
        || form.PositionDips->binaryValueStr() != position->switches)
        return QStringLiteral("switches %1 \"%2\" for %3")
            .arg(form.PositionDips->value())
            .arg(form.PositionDips->binaryValueStr(), positionName);
    return {};
}

} // namespace BoardFacts
