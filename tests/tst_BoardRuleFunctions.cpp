// The board's rules as functions of plain values, run with no application object and no widget.
#include "BoardRules.h"

#include <QTest>

using namespace BoardRules;
using namespace Qt::StringLiterals;

namespace {

// A column of mode jumpers, jumper 0 to 3: R for the upper pins (jsRight), L for the lower.
QString lettersOf(const ModeJumperRow &row)
{
    QString letters;
    // Any state other than jsRight or jsLeft gives O, which no expected row contains, so it fails
    // the comparison.
    for (const TJumperState state : row)
        letters += state == jsRight ? u'R' : state == jsLeft ? u'L' : u'O';
    return letters;
}

} // namespace

// Each slot with a _data twin runs once per row of that twin's table. Enums travel as int and are
// cast back, because QFETCH must name the exact type its column was added with.
class TestBoardRuleFunctions : public QObject
{
    Q_OBJECT

private slots:
    // Letter n of a row is jumper n: LRLL puts jumper 1 alone on the upper pins. No two rows are
    // equal, so the jumpers identify the mode.
    void modeGivesTheFourJumpers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("jumpers");
        QTest::newRow("RS-232") << int(Mode::RS232) << u"LRLL"_s;
        QTest::newRow("RS-422") << int(Mode::RS422) << u"RRRL"_s;
        QTest::newRow("2-Wire RS-485") << int(Mode::TwoWireRS485) << u"RLLR"_s;
        QTest::newRow("4-Wire RS-485") << int(Mode::FourWireRS485) << u"RLRL"_s;
    }

    void modeGivesTheFourJumpers()
    {
        QFETCH(int, mode);
        QFETCH(QString, jumpers);
        QCOMPARE(lettersOf(ModeJumperStates(Mode(mode))), jumpers);
    }

    // The termination number works as two bits, 1 for transmit and 2 for receive, so 3 turns both
    // jumpers to jsRight.
    void terminationGivesTransmitAndReceive_data()
    {
        QTest::addColumn<int>("termination");
        QTest::addColumn<int>("transmit");
        QTest::addColumn<int>("receive");
        QTest::newRow("none") << 0 << int(jsLeft) << int(jsLeft);
        QTest::newRow("transmit") << 1 << int(jsRight) << int(jsLeft);
        QTest::newRow("receive") << 2 << int(jsLeft) << int(jsRight);
        QTest::newRow("both") << 3 << int(jsRight) << int(jsRight);
        // A list without a selection has index -1. In two's complement that has bits 1 and 2 set,
        // so it acts like 3.
        QTest::newRow("no selection reads as every bit set") << -1 << int(jsRight) << int(jsRight);
    }

    void terminationGivesTransmitAndReceive()
    {
        QFETCH(int, termination);
        QFETCH(int, transmit);
        QFETCH(int, receive);
        const TerminationJumpers jumpers = TerminationJumperStates(termination);
        QCOMPARE(int(jumpers.transmit), transmit);
        QCOMPARE(int(jumpers.receive), receive);
    }

    // The termination is an item number from the list of the mode being left; the text is what it
    // must select in the new mode's list. Whatever is not 0 becomes full termination: 1 gives
    // Terminate Both in 4-wire, and 3, past the end of the 2-wire list, gives Termination.
    void aTerminationCarriesIntoTheNewModesList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("termination");
        QTest::addColumn<QString>("selected");
        QTest::newRow("none stays none") << int(Mode::RS422) << 0 << u"No Termination"_s;
        QTest::newRow("transmit becomes both") << int(Mode::FourWireRS485) << 1 << u"Terminate Both"_s;
        QTest::newRow("2-wire termination becomes both") << int(Mode::RS422) << 1 << u"Terminate Both"_s;
        QTest::newRow("both becomes 2-wire termination") << int(Mode::TwoWireRS485) << 3 << u"Termination"_s;
        QTest::newRow("no selection becomes both") << int(Mode::FourWireRS485) << -1 << u"Terminate Both"_s;
        QTest::newRow("none in 2-wire") << int(Mode::TwoWireRS485) << 0 << u"No Termination"_s;
    }

    void aTerminationCarriesIntoTheNewModesList()
    {
        QFETCH(int, mode);
        QFETCH(int, termination);
        QFETCH(QString, selected);
        const QStringList &offered = TerminationsOffered(Mode(mode));
        // value() returns an empty string for an index outside the list, so a wrong index shows as
        // a failed comparison, not an assertion.
        QCOMPARE(offered.value(CarriedTermination(termination, offered)), selected);
    }

    // The starting mode decides for jumper 2. Its lower pins fit both RS-232 and 2-wire: a click
    // from RS-422 goes to RS-232, one from 4-wire to 2-wire. Jumper 0 lower fits RS-232 alone and
    // jumper 3 upper fits 2-wire alone.
    void jumperClickChoosesAMode_data()
    {
        QTest::addColumn<int>("jumper");
        QTest::addColumn<int>("newState");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chosen");
        QTest::newRow("0 lower") << 0 << int(jsLeft) << int(Mode::RS422) << int(Mode::RS232);
        QTest::newRow("0 upper") << 0 << int(jsRight) << int(Mode::RS232) << int(Mode::RS422);
        QTest::newRow("1 lower") << 1 << int(jsLeft) << int(Mode::RS232) << int(Mode::FourWireRS485);
        QTest::newRow("1 upper") << 1 << int(jsRight) << int(Mode::TwoWireRS485) << int(Mode::RS422);
        QTest::newRow("2 lower in RS-422") << 2 << int(jsLeft) << int(Mode::RS422) << int(Mode::RS232);
        QTest::newRow("2 upper in 2-wire") << 2 << int(jsRight) << int(Mode::TwoWireRS485) << int(Mode::FourWireRS485);
        QTest::newRow("2 upper in RS-232") << 2 << int(jsRight) << int(Mode::RS232) << int(Mode::RS422);
        QTest::newRow("2 lower in 4-wire") << 2 << int(jsLeft) << int(Mode::FourWireRS485) << int(Mode::TwoWireRS485);
        QTest::newRow("3 lower") << 3 << int(jsLeft) << int(Mode::TwoWireRS485) << int(Mode::FourWireRS485);
        QTest::newRow("3 upper") << 3 << int(jsRight) << int(Mode::RS232) << int(Mode::TwoWireRS485);
    }

    void jumperClickChoosesAMode()
    {
        QFETCH(int, jumper);
        QFETCH(int, newState);
        QFETCH(int, mode);
        QFETCH(int, chosen);
        QCOMPARE(ModeForJumperClick(jumper, TJumperState(newState), Mode(mode)), Mode(chosen));
    }

    // Whatever the mode, the mode a click chooses has the clicked jumper where the click left it.
    void theClickedJumperKeepsItsNewState()
    {
        // Both states are tried, also the one the jumper already has in that mode. For RS-422,
        // jumper 2 and jsLeft the choice is RS-232, whose LRLL has L at place 2.
        for (const ModeFacts &facts : Modes()) {
            for (int jumper = 0; jumper < 4; ++jumper) {
                for (const TJumperState state : {jsLeft, jsRight}) {
                    const Mode chosen = ModeForJumperClick(jumper, state, facts.mode);
                    // The chosen mode must survive the trip to its index and back before its
                    // jumpers are looked up; a failed check leaves the slot.
                    QVERIFY2(ModeAt(IndexOf(chosen)) == chosen, qPrintable(u"jumper %1"_s.arg(jumper)));
                    QCOMPARE(ModeJumperStates(chosen)[std::size_t(jumper)], state);
                }
            }
        }
    }

    // A click sets or clears one bit: transmit on takes 2 to 3, transmit off takes 3 to 2. In
    // 2-wire the receive jumper works on bit 1 instead of bit 2, since that list has just items 0
    // and 1. In RS-232 it keeps its own bit, so 0 becomes 2.
    void terminationJumperClicks_data()
    {
        QTest::addColumn<bool>("receiveJumper");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("termination");
        QTest::addColumn<int>("newState");
        QTest::addColumn<int>("result");
        QTest::newRow("transmit on") << false << int(Mode::RS422) << 2 << int(jsRight) << 3;
        QTest::newRow("transmit off") << false << int(Mode::FourWireRS485) << 3 << int(jsLeft) << 2;
        QTest::newRow("receive on") << true << int(Mode::RS422) << 1 << int(jsRight) << 3;
        QTest::newRow("receive off") << true << int(Mode::RS422) << 3 << int(jsLeft) << 1;
        QTest::newRow("2-wire receive on switches the one termination") << true << int(Mode::TwoWireRS485) << 0 << int(jsRight) << 1;
        QTest::newRow("2-wire receive off") << true << int(Mode::TwoWireRS485) << 1 << int(jsLeft) << 0;
        QTest::newRow("RS-232 receive on") << true << int(Mode::RS232) << 0 << int(jsRight) << 2;
    }

    void terminationJumperClicks()
    {
        QFETCH(bool, receiveJumper);
        QFETCH(int, mode);
        QFETCH(int, termination);
        QFETCH(int, newState);
        QFETCH(int, result);
        QCOMPARE(TerminationAfterClick(termination, TerminationBitOf(receiveJumper, Mode(mode)), TJumperState(newState)), result);
    }

    void positionAndDipValue_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<quint32>("value");
        QTest::newRow("0") << u"Position 0 (directly on processor board)"_s << 3u;
        QTest::newRow("1") << u"Position 1"_s << 1u;
        QTest::newRow("2") << u"Position 2"_s << 2u;
        QTest::newRow("3") << u"Position 3"_s << 0u;
    }

    void positionAndDipValue()
    {
        QFETCH(QString, position);
        QFETCH(quint32, value);
        // Looked up by text because item numbers do not follow position numbers: Position 2 is
        // item 1 and Position 1 is item 2, which makes item and switch value add up to 3.
        const int index = int(Positions().indexOf(position));
        QVERIFY(index >= 0);
        QCOMPARE(DipValueForPosition(index), value);
        QCOMPARE(PositionForDipValue(value), index);
    }

    void pressesCycleTheSwitch()
    {
        QList<quint32> values;
        quint32 value = 3;
        // Five presses go round the four values and one step further, so the wrap from 3 to 0 is
        // seen twice.
        for (int press = 0; press < 5; ++press)
            values << (value = DipValueAfterPress(value));
        QCOMPARE(values, (QList<quint32>{0, 1, 2, 3, 0}));
    }
};

QTEST_APPLESS_MAIN(TestBoardRuleFunctions)
#include "tst_BoardRuleFunctions.moc"
