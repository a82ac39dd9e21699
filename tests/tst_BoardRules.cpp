/*
 * Drives a real TMainForm with mouse, keyboard and list choices and checks that mode, termination,
 * jumpers, position and DIP switch stay in step. Actions are written as short strings; perform()
 * turns each into input on a widget and refuses what is out of sight, so the popups must be opened
 * before actions are run. stateOf() then reads the widgets back into a BoardState, which is
 * compared whole with an expected one. Other slots pin the layout, check that texts fit, and run a
 * seeded random sequence against BoardFacts::broken(). Each slot builds its own form, so no state
 * passes from one to the next.
 */
#include "BoardFacts.h"
#include "BoardHighlight.h"
#include "DipSwitch.h"
#include "Fonts.h"
#include "MainFormUse.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"
#include "UserActions.h"
#include "template.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Everything the board rules keep consistent. The defaults are the state right after start-up.
struct BoardState
{
    // An index into ModeNames; 3 is 4-Wire RS-485. Expected states use designated initialisers, so
    // a member left out keeps the value given here and a row names just what differs from
    // start-up. The designators must follow the order of these members.
    int mode = 3;
    QStringList terminations = Terminations;
    // An index into the list above, so its meaning depends on that list: 1 is Terminate Transmit
    // in the full list but Termination in the 2-wire one.
    int termination = 0;
    bool terminationShown = true;
    QString modeJumpers = u"RLRL RLRL"_s; // A0 to A3, then B0 to B3
    // R is ON and L is OFF here, so "RR LL" is transmit termination alone.
    QString loadJumpers = u"LL LL"_s;     // TA and TB (transmit), then RA and RB (receive)
    // Item and switch value add up to 3: item 0 goes with value 3, item 1 with 2, item 2 with 1
    // and item 3 with 0.
    int position = 0;
    quint32 dipValue = 3;
    // The switch value as two binary digits, so 2 reads "10".
    QString dipText = u"11"_s;

    // Compares member by member, so a member added later is compared without further work.
    bool operator==(const BoardState &) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and prints its text when two
// states differ. QTest releases the text with delete[], which is why it has to come from qstrdup.
char *toString(const BoardState &state)
{
    // Each arg() call fills the lowest numbers still open, and the call with three strings fills
    // %4 to %6 together, so the calls must stay in the order of the text.
    return qstrdup(qPrintable(u"mode %1; terminations [%2] item %3 %4; mode jumpers %5; load jumpers %6; "
                              "position item %7; switches %8 \"%9\""_s.arg(state.mode)
                                  .arg(state.terminations.join(u", "_s))
                                  .arg(state.termination)
                                  .arg(state.terminationShown ? u"shown"_s : u"hidden"_s, state.modeJumpers,
                                       state.loadJumpers)
                                  .arg(state.position)
                                  .arg(state.dipValue)
                                  .arg(state.dipText)));
}

BoardState stateOf(const TMainForm &form)
{
    const TMainForm &f = form;
    // Everything is read from the widgets, not from the rule functions, so a rule that was worked
    // out but never shown would be noticed. isHidden() asks whether the list itself was hidden;
    // isVisible() would also be false for a list whose window is not open, and startUpState()
    // never shows the form.
    return {
        .mode = f.ModeRadios->itemIndex(),
        .terminations = f.LoadCombo->items(),
        .termination = f.LoadCombo->currentIndex(),
        .terminationShown = !f.LoadCombo->isHidden(),
        .modeJumpers = BoardFacts::pins({f.ModeJumperA0, f.ModeJumperA1, f.ModeJumperA2, f.ModeJumperA3}) + u' '
            + BoardFacts::pins({f.ModeJumperB0, f.ModeJumperB1, f.ModeJumperB2, f.ModeJumperB3}),
        .loadJumpers =
            BoardFacts::pins({f.LoadJumperTA, f.LoadJumperTB}) + u' ' + BoardFacts::pins({f.LoadJumperRA, f.LoadJumperRB}),
        .position = f.PositionCombo->currentIndex(),
        .dipValue = f.PositionDips->value(),
        .dipText = f.PositionDips->binaryValueStr(),
    };
}

// A label as the user sees it.
struct LabelState
{
    QString name;
    QString text;
    // Relative to the panel, so the value holds when the panel itself moves into a popup.
    QRect geometry;
    Qt::Alignment alignment;
    bool hidden;
    bool operator==(const LabelState &) const = default;
};

// Takes the labels directly inside a TRadioPanel and leaves out those elsewhere in the form. They
// come in child order, so two results from one form can be compared entry by entry.
QList<LabelState> labelsOf(const TMainForm &form)
{
    QList<LabelState> labels;
    for (const QLabel *label : form.findChildren<QLabel *>(Qt::FindChildrenRecursively)) {
        if (qobject_cast<const TRadioPanel *>(label->parentWidget()))
            labels.append({label->objectName(), label->text(), label->geometry(), label->alignment(), label->isHidden()});
    }
    return labels;
}

// An unknown name gives Qt::NoButton, which perform() takes as an action that cannot be done.
Qt::MouseButton buttonNamed(const QString &name)
{
    if (name == u"left")
        return Qt::LeftButton;
    if (name == u"right")
        return Qt::RightButton;
    if (name == u"middle")
        return Qt::MiddleButton;
    return Qt::NoButton;
}

// One user action, written "<verb> <object>": "mode <item>", "termination <item>",
// "position <item>", "click <jumper>", "press <button>" on the DIP switch, "double-click" on it.
// False when the user could not do it: an unknown item or jumper, or a control out of sight.
bool perform(TMainForm &form, const QString &action)
{
    // The verb ends at the first space and the object keeps all later ones: "mode 2-Wire RS-485"
    // splits into "mode" and "2-Wire RS-485". For "double-click" the object is empty.
    const QString verb = action.section(u' ', 0, 0);
    const QString object = action.section(u' ', 1);
    if (verb == u"mode") {
        const int index = ModeNames.indexOf(object);
        // indexOf() gives -1 for an unknown mode, which must not reach clickItem().
        if (index < 0 || !form.ModeRadios->isVisible())
            return false;
        clickItem(*form.ModeRadios, index);
        return true;
    }
    if (verb == u"termination")
        return pickItem(*form.LoadCombo, object);
    if (verb == u"position")
        return pickItem(*form.PositionCombo, object);
    if (verb == u"click") {
        auto *jumper = form.findChild<TThreeJumper *>(object);
        // The null test has to come first: findChild() returns null when no jumper has that name.
        if (!jumper || !jumper->isVisible())
            return false;
        QTest::mouseClick(jumper, Qt::LeftButton);
        return true;
    }
    // What is left are the verbs of the DIP switch. An unknown verb also gets here and ends as
    // false, whether the switch is in view or not.
    if (!form.PositionDips->isVisible())
        return false;
    if (verb == u"press" && buttonNamed(object) != Qt::NoButton) {
        QTest::mouseClick(form.PositionDips, buttonNamed(object));
        return true;
    }
    if (verb == u"double-click") {
        // Widgets see a double click as a press, a release, a double-click event and a release.
        QTest::mouseClick(form.PositionDips, Qt::LeftButton);
        // The switch advances for the first press and again for the double-click event, so from 3
        // it goes to 0 and then to 1. The table in userActions_data() expects that value.
        QTest::mouseDClick(form.PositionDips, Qt::LeftButton);
        QTest::mouseRelease(form.PositionDips, Qt::LeftButton);
        return true;
    }
    return false;
}

// Empty when every action could be done; otherwise the first that could not.
QString performAll(TMainForm &form, const QStringList &actions)
{
    // Stops at the first refusal. The actions before it have already taken effect on the form,
    // those after it are not tried.
    for (const QString &action : actions) {
        if (!perform(form, action))
            return action;
    }
    return {};
}

// Object names, as perform() hands them to findChild(). The random test draws from this list by
// index with a fixed seed, so adding, removing or reordering names changes the whole run that seed
// gives.
const QStringList JumperNames{u"ModeJumperA0"_s, u"ModeJumperA1"_s, u"ModeJumperA2"_s, u"ModeJumperA3"_s,
                              u"ModeJumperB0"_s, u"ModeJumperB1"_s, u"ModeJumperB2"_s, u"ModeJumperB3"_s,
                              u"LoadJumperRB"_s, u"LoadJumperTB"_s, u"LoadJumperRA"_s, u"LoadJumperTA"_s};

// Mode changes and jumper clicks come most often: they are where the rules meet.
QString randomAction(QRandomGenerator &random, const TMainForm &form)
{
    // The list must not be empty, as there would be no index to draw.
    const auto pick = [&random](const QStringList &list) { return list[random.bounded(int(list.size()))]; };
    // Of eight equally likely numbers, two choose a mode and three (5, 6 and 7) click a jumper.
    // Termination, position and switch get one each.
    switch (random.bounded(8)) {
    case 0:
    case 1:
        return u"mode "_s + pick(ModeNames);
    case 2:
        // RS-232 hides the list, and perform() would refuse a choice from it, so a jumper is
        // clicked instead. The items come from the list itself because 2-wire offers other texts
        // than the remaining modes.
        if (form.LoadCombo->isVisible())
            return u"termination "_s + pick(form.LoadCombo->items());
        return u"click "_s + pick(JumperNames);
    case 3:
        return u"position "_s + pick(Positions);
    case 4:
        return pick({u"press left"_s, u"press right"_s, u"press middle"_s, u"double-click"_s});
    default:
        return u"click "_s + pick(JumperNames);
    }
}

} // namespace

// Lets BoardState be a column type in the test tables. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BoardState)

class TestBoardRules : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this once before the other slots, so the fonts are set before any form is built
    // and any text is measured.
    void initTestCase() { installFontSubstitutes(); }

    void startUpState()
    {
        TMainForm form;
        QCOMPARE(stateOf(form), BoardState());
    }

    // Positions are relative to the panel. In both panels the jumpers are 48 apart downwards: 20,
    // 68, 116, 164 and -8, 40, 88, 136. A negative coordinate puts part of the widget outside its
    // panel, where Qt does not draw it: 5 pixels of the B column.
    void jumpersAsLaidOut_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QRect>("bounds");
        // The row name is also the widget's object name; the test gets it back with
        // currentDataTag() and looks the jumper up by it. Renaming a row makes that lookup fail.
        const auto row = [](const char *name, const char *panel, QRect bounds) {
            QTest::newRow(name) << QString::fromLatin1(panel) << bounds;
        };
        row("ModeJumperA0", "ModePanel", {19, 20, 18, 41});
        row("ModeJumperA1", "ModePanel", {19, 68, 18, 41});
        row("ModeJumperA2", "ModePanel", {19, 116, 18, 41});
        row("ModeJumperA3", "ModePanel", {19, 164, 18, 41});
        row("ModeJumperB0", "ModePanel", {-5, 20, 18, 41});
        row("ModeJumperB1", "ModePanel", {-5, 68, 18, 41});
        row("ModeJumperB2", "ModePanel", {-5, 116, 18, 41});
        row("ModeJumperB3", "ModePanel", {-5, 164, 18, 41});
        row("LoadJumperRB", "LoadPanel", {32, -8, 18, 41});
        row("LoadJumperTB", "LoadPanel", {32, 40, 18, 41});
        row("LoadJumperRA", "LoadPanel", {32, 88, 18, 41});
        row("LoadJumperTA", "LoadPanel", {32, 136, 18, 41});
    }

    void jumpersAsLaidOut()
    {
        QFETCH(QString, panel);
        QFETCH(QRect, bounds);
        TMainForm form;
        QVERIFY(openPopups(form)); // painted once, so a wrong turn would have swapped the size
        const auto *jumper = form.findChild<TThreeJumper *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(jumper);
        QCOMPARE(jumper->parentWidget()->objectName(), panel);
        QCOMPARE(jumper->geometry(), bounds);
        QCOMPARE(jumper->orientation(), otLeft);
        QVERIFY(!jumper->allowOpen());
    }

    // Headings stand over their jumper columns: Label14 spans -8 to 17 with its middle at 4.5, and
    // the B jumpers span -5 to 13 with theirs at 4.
    void labelsAsLaidOutAndFitting_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::Alignment>("alignment");
        const auto row = [](const char *name, const char *panel, QRect bounds, const QString &text, Qt::Alignment alignment) {
            QTest::newRow(name) << QString::fromLatin1(panel) << bounds << text << alignment;
        };
        row("Label14", "ModePanel", {-8, 0, 25, 17}, u"G"_s, Qt::AlignHCenter);
        row("Label27", "ModePanel", {16, 0, 25, 17}, u"H"_s, Qt::AlignHCenter);
        row("Label0", "ModePanel", {40, 24, 105, 17}, u"485 or 422"_s, Qt::AlignLeft);
        row("Label1", "ModePanel", {40, 40, 105, 17}, u"232"_s, Qt::AlignLeft);
        row("Label2", "ModePanel", {40, 72, 105, 17}, u"422 or 232"_s, Qt::AlignLeft);
        row("Label3", "ModePanel", {40, 88, 105, 17}, u"485"_s, Qt::AlignLeft);
        row("Label4", "ModePanel", {40, 120, 105, 17}, u"422 or 4-wire 485"_s, Qt::AlignLeft);
        row("Label5", "ModePanel", {40, 136, 105, 17}, u"232 or 2-wire 485"_s, Qt::AlignLeft);
        row("Label6", "ModePanel", {40, 168, 105, 17}, u"2-wire 485"_s, Qt::AlignLeft);
        row("Label7", "ModePanel", {40, 184, 209, 25}, u"422 or 232 or 4-wire 485"_s, Qt::AlignLeft);
        row("Label10", "LoadPanel", {0, -8, 25, 17}, u"ON"_s, Qt::AlignRight);
        row("Label11", "LoadPanel", {0, 16, 25, 17}, u"OFF"_s, Qt::AlignRight);
        row("Label13", "LoadPanel", {0, 40, 25, 17}, u"ON"_s, Qt::AlignRight);
        row("Label12", "LoadPanel", {0, 64, 25, 17}, u"OFF"_s, Qt::AlignRight);
        row("Label15", "LoadPanel", {0, 88, 25, 17}, u"ON"_s, Qt::AlignRight);
        row("Label16", "LoadPanel", {0, 112, 25, 17}, u"OFF"_s, Qt::AlignRight);
        row("Label17", "LoadPanel", {0, 136, 25, 17}, u"ON"_s, Qt::AlignRight);
        row("Label18", "LoadPanel", {0, 160, 25, 17}, u"OFF"_s, Qt::AlignRight);
        row("RLLabelB", "LoadPanel", {56, 0, 73, 25}, u"RX Term B"_s, Qt::AlignLeft);
        row("TLLabelB", "LoadPanel", {56, 48, 73, 25}, u"TX Term B"_s, Qt::AlignLeft);
        row("RLLabelA", "LoadPanel", {56, 96, 73, 25}, u"RX Term A"_s, Qt::AlignLeft);
        row("TLLabelA", "LoadPanel", {56, 144, 73, 25}, u"TX Term A"_s, Qt::AlignLeft);
    }

    void labelsAsLaidOutAndFitting()
    {
        QFETCH(QString, panel);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        QFETCH(Qt::Alignment, alignment);
        TMainForm form;
        const auto *label = form.findChild<QLabel *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), panel);
        QCOMPARE(label->geometry(), bounds);
        QCOMPARE(label->text(), text);
        // The table holds the horizontal part alone; vertical centring is the same for every label
        // and is added here.
        QCOMPARE(label->alignment(), alignment | Qt::AlignVCenter);
        QVERIFY(!label->wordWrap());
        // The fit is measured with the label's font, so that font has to be the one the form uses.
        QCOMPARE(label->font(), form.font());
        // With word wrap off the text must fit on one line. The width is that of this text, but
        // the height is the font's full line height, which does not depend on the letters used.
        const QRect textBox = label->fontMetrics().boundingRect(text);
        QVERIFY2(textBox.width() <= bounds.width() && label->fontMetrics().height() <= bounds.height(),
                 qPrintable(u"%1 x %2"_s.arg(textBox.width()).arg(label->fontMetrics().height())));
    }

    void listsGroupAndSwitchAsLaidOut()
    {
        TMainForm form;
        QCOMPARE(form.ModeRadios->parentWidget(), form.ModePanel);
        QCOMPARE(form.ModeRadios->geometry(), QRect(144, 64, 105, 97));
        QCOMPARE(form.ModeRadios->title(), u" Mode "_s);
        QList<QString> items;
        // The buttons come in child order, so the comparison below checks their sequence as well
        // as their texts. The sequence matters because a mode is an index into ModeNames.
        for (const QRadioButton *button : form.ModeRadios->findChildren<QRadioButton *>())
            items << button->text();
        QCOMPARE(items, ModeNames);

        QCOMPARE(form.LoadCombo->parentWidget(), form.LoadPanel);
        QCOMPARE(form.LoadCombo->geometry(), QRect(8, 184, 121, 21));
        QCOMPARE(form.PositionCombo->parentWidget(), form.PositionPanel);
        QCOMPARE(form.PositionCombo->geometry(), QRect(72, 32, 225, 21));
        QCOMPARE(form.PositionCombo->items(), Positions);
        for (const ChoiceList *list : {form.LoadCombo, form.PositionCombo}) {
            QVERIFY(!list->isEditable());
            // The same 13 that listItemsFitTheirLists() allows for the height of the font.
            QCOMPARE(list->itemHeight(), 13);
        }

        QCOMPARE(form.PositionDips->parentWidget(), form.PositionPanel);
        QCOMPARE(form.PositionDips->geometry(), QRect(24, 24, 41, 41));
        QCOMPARE(form.PositionDips->orientation(), otRight);
        // Two switches give the values 0 to 3, one for each position.
        QCOMPARE(form.PositionDips->numSwitches(), 2);
    }

    // The items come from the table, not from the list, because a new form starts in 4-wire and so
    // does not hold the 2-wire texts.
    void listItemsFitTheirLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("terminations") << u"LoadCombo"_s << Terminations;
        QTest::newRow("2-wire terminations") << u"LoadCombo"_s << TwoWireTerminations;
        QTest::newRow("positions") << u"PositionCombo"_s << Positions;
    }

    void listItemsFitTheirLists()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        TMainForm form;
        const auto *choices = form.findChild<ChoiceList *>(list);
        QVERIFY(choices);
        // initFrom() copies the list's size, font and state into the option. The style can then
        // work out the text field, which is narrower than the list because the arrow takes its
        // share.
        QStyleOptionComboBox option;
        option.initFrom(choices);
        const QRect field = choices->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, choices);
        for (const QString &item : items) {
            const int width = choices->fontMetrics().horizontalAdvance(item);
            QVERIFY2(width <= field.width(), qPrintable(u"%1: %2 > %3"_s.arg(item).arg(width).arg(field.width())));
        }
        QVERIFY(choices->fontMetrics().height() <= 13); // the item height
    }

    // Each row gives the actions and the complete state after them. An empty expected state means
    // the board is back at, or never left, its start-up values.
    void userActions_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<BoardState>("expected");
        const auto row = [](const char *name, const QStringList &actions, const BoardState &expected) {
            QTest::newRow(name) << actions << expected;
        };
        row("none: the start-up state", {}, {});
        row("2-wire from start-up", {u"mode 2-Wire RS-485"_s},
            {.mode = 2, .terminations = TwoWireTerminations, .modeJumpers = u"RLLR RLLR"_s});
        // The carried termination is 1, transmit alone, and 4-wire makes it 3. Mode and mode
        // jumpers are left out because 4-wire is the start-up mode.
        row("RS-422 with transmit termination, then 4-wire: terminate both",
            {u"mode RS-422"_s, u"termination Terminate Transmit"_s, u"mode 4-Wire RS-485"_s},
            {.termination = 3, .loadJumpers = u"RR RR"_s});
        row("2-wire with termination, then RS-422: terminate both",
            {u"mode 2-Wire RS-485"_s, u"termination Termination"_s, u"mode RS-422"_s},
            {.mode = 1, .termination = 3, .modeJumpers = u"RRRL RRRL"_s, .loadJumpers = u"RR RR"_s});
        // Termination is left at its default 0: entering RS-232 drops the choice made just before.
        row("RS-232 hides the list and ends termination",
            {u"termination Terminate Both"_s, u"mode RS-232"_s},
            {.mode = 0, .terminationShown = false, .modeJumpers = u"LRLL LRLL"_s});
        row("RS-232, then RS-422 shows no termination",
            {u"termination Terminate Both"_s, u"mode RS-232"_s, u"mode RS-422"_s},
            {.mode = 1, .modeJumpers = u"RRRL RRRL"_s});
        // The click sets termination 1, and the jumpers are then placed from that number: bit 1
        // turns the transmit pair ON, and bit 2 is clear, so the clicked receive jumper goes back
        // to OFF.
        row("2-wire, receive jumper A ON: termination, receive jumpers back OFF",
            {u"mode 2-Wire RS-485"_s, u"click LoadJumperRA"_s},
            {.mode = 2, .terminations = TwoWireTerminations, .termination = 1, .modeJumpers = u"RLLR RLLR"_s,
             .loadJumpers = u"RR LL"_s});
        row("2-wire, receive jumper B ON: termination, receive jumpers back OFF",
            {u"mode 2-Wire RS-485"_s, u"click LoadJumperRB"_s},
            {.mode = 2, .terminations = TwoWireTerminations, .termination = 1, .modeJumpers = u"RLLR RLLR"_s,
             .loadJumpers = u"RR LL"_s});
        row("2-wire with termination, transmit jumper OFF: no termination",
            {u"mode 2-Wire RS-485"_s, u"termination Termination"_s, u"click LoadJumperTB"_s},
            {.mode = 2, .terminations = TwoWireTerminations, .modeJumpers = u"RLLR RLLR"_s});
        // The hidden list still carries the termination: the click selects item 1 in it, and the
        // next row shows that a later mode change picks it up and makes it 3.
        row("RS-232 from RS-422, transmit jumper ON: transmit termination in the hidden list",
            {u"mode RS-422"_s, u"mode RS-232"_s, u"click LoadJumperTA"_s},
            {.mode = 0, .termination = 1, .terminationShown = false, .modeJumpers = u"LRLL LRLL"_s,
             .loadJumpers = u"RR LL"_s});
        row("RS-232 with transmit termination, then RS-422: terminate both",
            {u"mode RS-422"_s, u"mode RS-232"_s, u"click LoadJumperTA"_s, u"mode RS-422"_s},
            {.mode = 1, .termination = 3, .modeJumpers = u"RRRL RRRL"_s, .loadJumpers = u"RR RR"_s});
        // This row and the next click the two jumpers of one pair and expect the same state, so
        // either one moves both.
        row("RS-422, mode jumper B2: RS-232", {u"mode RS-422"_s, u"click ModeJumperB2"_s},
            {.mode = 0, .terminationShown = false, .modeJumpers = u"LRLL LRLL"_s});
        row("RS-422, mode jumper A2: RS-232", {u"mode RS-422"_s, u"click ModeJumperA2"_s},
            {.mode = 0, .terminationShown = false, .modeJumpers = u"LRLL LRLL"_s});
        row("2-wire, mode jumper A2: 4-wire", {u"mode 2-Wire RS-485"_s, u"click ModeJumperA2"_s}, {});
        row("RS-232, mode jumper A1: 4-wire", {u"mode RS-232"_s, u"click ModeJumperA1"_s}, {});
        row("RS-232, mode jumper A3: 2-wire", {u"mode RS-232"_s, u"click ModeJumperA3"_s},
            {.mode = 2, .terminations = TwoWireTerminations, .modeJumpers = u"RLLR RLLR"_s});
        // Running the mode rule again would turn receive termination into terminate both.
        row("the selected mode clicked again changes nothing",
            {u"termination Terminate Receive"_s, u"mode 4-Wire RS-485"_s},
            {.termination = 2, .loadJumpers = u"LL RR"_s});
        // The press takes 3 round to 0, which is item 3, as 3 - 0 = 3.
        row("one switch press", {u"press left"_s}, {.position = 3, .dipValue = 0, .dipText = u"00"_s});
        row("two switch presses", {u"press left"_s, u"press left"_s}, {.position = 2, .dipValue = 1, .dipText = u"01"_s});
        row("three switch presses", {u"press left"_s, u"press left"_s, u"press left"_s},
            {.position = 1, .dipValue = 2, .dipText = u"10"_s});
        row("four switch presses: round to the start", {u"press left"_s, u"press left"_s, u"press left"_s, u"press left"_s}, {});
        row("a right-button press advances the switch", {u"press right"_s},
            {.position = 3, .dipValue = 0, .dipText = u"00"_s});
        row("a double click advances the switch twice", {u"double-click"_s},
            {.position = 2, .dipValue = 1, .dipText = u"01"_s});
        // The list is not in numerical order: Position 2 is item 1 and has switch value 2.
        row("position 2 chosen in the list", {u"position Position 2"_s}, {.position = 1, .dipValue = 2, .dipText = u"10"_s});
        row("position 1 chosen in the list", {u"position Position 1"_s}, {.position = 2, .dipValue = 1, .dipText = u"01"_s});
    }

    void userActions()
    {
        QFETCH(QStringList, actions);
        QFETCH(BoardState, expected);
        TMainForm form;
        // Without open popups the controls are not visible and perform() would refuse the actions.
        QVERIFY(openPopups(form));
        const QString impossible = performAll(form, actions);
        // Names the refused action, so a misspelt row is not mistaken for a broken rule.
        QVERIFY2(impossible.isEmpty(), qPrintable(impossible));
        QCOMPARE(stateOf(form), expected);
    }

    // Minimising, maximising and restoring the main window leave the jumpers, the switch and the
    // lists as the user set them, and in view in their held popups.
    void windowStateChangesKeepTheBoardsControls()
    {
        TMainForm form;
        QVERIFY(openPopups(form));
        const QString impossible =
            performAll(form, {u"mode 2-Wire RS-485"_s, u"termination Termination"_s, u"press left"_s});
        QVERIFY2(impossible.isEmpty(), qPrintable(impossible));
        const BoardState set = stateOf(form);
        QVERIFY(set != BoardState()); // a return to the start-up state would show
        // A maximised window with its frame fills the screen less the areas the desktop reserves,
        // so this is compared with frameGeometry(), not size().
        const QSize maximised = form.screen()->availableGeometry().size();
        const QSize normal(900, 650);
        // The normal state comes first so that the new size applies to the window as it will later
        // be restored. The window system may answer late, hence the waiting comparison.
        form.setWindowState(Qt::WindowNoState);
        form.resize(normal);
        QTRY_COMPARE(form.size(), normal);

        // Goes back to normal after both minimising and maximising, so each way back is checked
        // too.
        for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowNoState, Qt::WindowMaximized,
                                            Qt::WindowNoState}) {
            form.setWindowState(state);
            // The window system's answer, where it changes the window's size.
            if (state == Qt::WindowMaximized)
                QTRY_COMPARE(form.frameGeometry().size(), maximised);
            else if (state == Qt::WindowNoState)
                QTRY_COMPARE(form.size(), normal);
            QCOMPARE(stateOf(form), set);
            // A minimised window is checked for its state but not for controls in view. The list
            // type is written out because the pointers have different widget types, from which the
            // braces alone could not deduce one.
            if (state != Qt::WindowMinimized)
                for (const QWidget *control : std::initializer_list<const QWidget *>{
                         form.ModeRadios, form.ModeJumperA0, form.LoadCombo, form.LoadJumperRA, form.PositionCombo,
                         form.PositionDips})
                    QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        }
    }

    // As a keyboard user goes: the mode popup from its menu item, Tab into the mode group, then
    // the arrow keys; each one chooses a mode and the rules follow.
    void theModeGroupFromTheKeyboard()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction *modeItem = nullptr;
        // Waits until the menu item exists; the single = is an assignment, and the lambda gives
        // true as soon as the pointer is not null.
        QVERIFY(QTest::qWaitFor([&] { return (modeItem = form.findChild<QAction *>(u"ProtocolMode1"_s)); }));
        modeItem->trigger();
        // Asked for after the trigger, because the panel must by then sit in a window of its own.
        // The check below makes sure that window is not the main form, and waits until it is
        // active so that keys reach it.
        QWidget *popup = form.ModePanel->window();
        QVERIFY(popup != &form && QTest::qWaitForWindowActive(popup));
        QTest::keyClick(popup->focusWidget(), Qt::Key_Tab);
        // Tab enters the group at the selected button, which is item 3 at start-up, and not at the
        // first one.
        QCOMPARE(popup->focusWidget(), radioButton(*form.ModeRadios, 3));
        // Item 3 is the last, so Down wraps round to item 0.
        QTest::keyClick(popup->focusWidget(), Qt::Key_Down);
        QCOMPARE(popup->focusWidget(), radioButton(*form.ModeRadios, 0));
        QCOMPARE(stateOf(form), BoardState({.mode = 0, .terminationShown = false, .modeJumpers = u"LRLL LRLL"_s}));
        QTest::keyClick(popup->focusWidget(), Qt::Key_Down);
        QCOMPARE(stateOf(form), BoardState({.mode = 1, .modeJumpers = u"RRRL RRRL"_s}));
        // Two steps up from item 1: to 0, then round to 3, which brings back the complete start-up
        // state.
        QTest::keyClick(popup->focusWidget(), Qt::Key_Up);
        QTest::keyClick(popup->focusWidget(), Qt::Key_Up);
        QCOMPARE(popup->focusWidget(), radioButton(*form.ModeRadios, 3));
        QCOMPARE(stateOf(form), BoardState());
    }

    // Each jumper's new state names a mode; the jumper and its twin end in the state clicked into.
    void modeJumperClickSelectsItsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("jumper");
        QTest::addColumn<int>("selected");
        // The row is the clicked jumper and the column the mode before the click. In RS-422 (RRRL)
        // jumper 1 goes from R to L, and the table expects 3, 4-wire, whose RLRL has L there.
        const int selectedByJumper[4][4] = {
            // from mode:  RS-232  RS-422  2-wire  4-wire
            /* jumper 0 */ {1, 0, 0, 0},
            /* jumper 1 */ {3, 3, 1, 1},
            /* jumper 2 */ {1, 0, 3, 2},
            /* jumper 3 */ {2, 2, 3, 2},
        };
        for (int jumper = 0; jumper < 4; ++jumper) {
            for (int mode = 0; mode < 4; ++mode) {
                // Both columns take part, each for half of the rows.
                const QString name = u"ModeJumper%1%2"_s.arg(QChar((jumper + mode) % 2 == 0 ? u'A' : u'B')).arg(jumper);
                QTest::addRow("%s in %s", qPrintable(name), qPrintable(ModeNames[mode]))
                    << mode << name << selectedByJumper[jumper][mode];
            }
        }
    }

    void modeJumperClickSelectsItsMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, jumper);
        QFETCH(int, selected);
        TMainForm form;
        QVERIFY(openPopups(form));
        const auto *clicked = form.findChild<TThreeJumper *>(jumper);
        QVERIFY(clicked);
        QVERIFY(perform(form, u"mode "_s + ModeNames[mode]));
        // Read after the mode is chosen, since choosing it may move this jumper as well.
        const TJumperState before = clicked->jumperState();
        QVERIFY(perform(form, u"click "_s + jumper));
        QCOMPARE(form.ModeRadios->itemIndex(), selected);
        QVERIFY(clicked->jumperState() != before);
        // broken() returns an empty text when the board is consistent, so a failure prints what is
        // wrong.
        QCOMPARE(BoardFacts::broken(form), QString());
    }

    // In RS-232 a termination jumper acts on transmit and receive apart, whichever mode came
    // before, although the hidden list may still hold the two 2-wire items.
    void rs232TerminationClickChangesOnlyItsOwnTermination_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("jumper");
        QTest::addColumn<int>("termination");
        QTest::addColumn<QString>("loadJumpers");
        // RS-232 itself is left out, as each row has to enter it from another mode.
        for (const QString &before : {ModeNames[1], ModeNames[2], ModeNames[3]}) {
            QTest::addRow("receive jumper ON, from %s", qPrintable(before)) << before << u"LoadJumperRA"_s << 2 << u"LL RR"_s;
            QTest::addRow("transmit jumper ON, from %s", qPrintable(before)) << before << u"LoadJumperTB"_s << 1 << u"RR LL"_s;
        }
    }

    void rs232TerminationClickChangesOnlyItsOwnTermination()
    {
        QFETCH(QString, before);
        QFETCH(QString, jumper);
        QFETCH(int, termination);
        QFETCH(QString, loadJumpers);
        TMainForm form;
        QVERIFY(openPopups(form));
        const QString impossible = performAll(form, {u"mode "_s + before, u"mode RS-232"_s, u"click "_s + jumper});
        QVERIFY2(impossible.isEmpty(), qPrintable(impossible));
        // The terminations are not named, so the full list is expected after the click even when
        // the mode before was 2-wire. The outer parentheses keep the commas from splitting the
        // macro's arguments.
        QCOMPARE(stateOf(form), (BoardState{.mode = 0, .termination = termination, .terminationShown = false,
                                            .modeJumpers = u"LRLL LRLL"_s, .loadJumpers = loadJumpers}));

        // The termination carries on as full termination, as from any other mode.
        QVERIFY(perform(form, u"mode 2-Wire RS-485"_s));
        QCOMPARE(form.LoadCombo->currentText(), u"Termination"_s);
        // Going back to RS-232 clears the termination, so the jumper is clicked once more before
        // 4-wire is tried.
        QVERIFY(perform(form, u"mode RS-232"_s));
        QVERIFY(perform(form, u"click "_s + jumper));
        QVERIFY(perform(form, u"mode 4-Wire RS-485"_s));
        QCOMPARE(form.LoadCombo->currentText(), u"Terminate Both"_s);
    }

    void rulesAppliedTwiceGiveTheResultOfOnce_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("start-up") << QStringList();
        QTest::newRow("RS-232 with transmit termination") << QStringList{u"mode RS-232"_s, u"click LoadJumperTA"_s};
        QTest::newRow("RS-232 from 2-wire") << QStringList{u"mode 2-Wire RS-485"_s, u"mode RS-232"_s};
        QTest::newRow("RS-422 with receive termination")
            << QStringList{u"mode RS-422"_s, u"termination Terminate Receive"_s};
        QTest::newRow("2-wire with termination") << QStringList{u"mode 2-Wire RS-485"_s, u"termination Termination"_s};
        QTest::newRow("4-wire with transmit termination") << QStringList{u"termination Terminate Transmit"_s};
    }

    void rulesAppliedTwiceGiveTheResultOfOnce()
    {
        QFETCH(QStringList, actions);
        TMainForm form;
        QVERIFY(openPopups(form));
        const QString impossible = performAll(form, actions);
        QVERIFY2(impossible.isEmpty(), qPrintable(impossible));
        // The first call may change the state: receive termination in RS-422 goes from 2 to 3. So
        // the comparison is between one call and two, not with the state before.
        form.ModeRadiosClick();
        const BoardState once = stateOf(form);
        form.ModeRadiosClick();
        QCOMPARE(stateOf(form), once);
        // The handlers are called directly with no new selection, so none of them may move
        // anything.
        form.LoadComboChange();
        form.LoadComboChange();
        form.PositionComboChange();
        form.PositionComboChange();
        QCOMPARE(stateOf(form), once);
    }

    void randomUserActionsKeepTheBoardConsistentAndTheLabelsUnchanged()
    {
        TMainForm form;
        // Taken before the popups open, so opening them must not alter a label either.
        const QList<LabelState> labels = labelsOf(form);
        // Ten labels in the mode panel and twelve in the load panel. Without this check an empty
        // list would equal every later one and the comparison in the loop would prove nothing.
        QCOMPARE(labels.size(), 22);
        QVERIFY(openPopups(form));
        QRandomGenerator random(5); // a seed whose run also reaches RS-232 straight from 2-wire
        // The whole history goes into the failure text, so a failing run can be repeated as a row
        // of userActions_data().
        QStringList done;
        for (int step = 0; step < 400; ++step) {
            const QString action = randomAction(random, form);
            done << action;
            const QString failure = u"after %1"_s.arg(done.join(u"; "_s));
            // mid(6) drops "click " with its space and leaves the jumper's name. For other actions
            // the pointer is null, and jsOpen below merely fills the variable, as it is then not
            // compared.
            auto *jumper = action.startsWith(u"click "_s) ? form.findChild<TThreeJumper *>(action.mid(6)) : nullptr;
            const TJumperState before = jumper ? jumper->jumperState() : jsOpen;
            QVERIFY2(perform(form, action), qPrintable(failure));

            const QString broken = BoardFacts::broken(form);
            QVERIFY2(broken.isEmpty(), qPrintable(broken + u' ' + failure));
            // Only a receive jumper in 2-wire mode springs back: it stands for the one termination.
            const bool springsBack = form.ModeRadios->itemIndex() == 2 && jumper && jumper->objectName().startsWith(u"LoadJumperR"_s);
            if (jumper && !springsBack)
                QVERIFY2(jumper->jumperState() != before, qPrintable(failure));
            QVERIFY2(labelsOf(form) == labels, qPrintable(failure));
        }
    }
};

// Creates the application object that widgets need before any slot runs. The include below it
// supplies the meta-object code for the Q_OBJECT class defined in this source, without which the
// program would not link.
QTEST_MAIN(TestBoardRules)
#include "tst_BoardRules.moc"
