// What the drawn controls, the highlights and the windows tell assistive technology, read
// through Qt's accessibility interfaces. The offscreen platform has no accessibility bridge and
// so sends no change events: tst_AccessibilityAtSpi reads the program through AT-SPI and
// listens for them.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "DipSwitch.h"
#include "DrawnControlChecks.h"
#include "HelpForm.h"
#include "PopupForm.h"
#include "TechForm.h"
#include "ThreeJumper.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// shuntSideInPicture() finds the shunt in a rendered jumper by this colour alone, so it must equal
// the colour the control paints it in.
const QColor Maroon(128, 0, 0);

// Qt keeps the returned interface in its own cache, so callers don't delete it. The helpers below
// use the result unchecked and so need an object that has an interface.
QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Asks again at each call, so a test can change an object name or a caption between two calls and
// see the new words.
QString nameOf(QObject *object)
{
    return accessibleOf(object)->text(QAccessible::Name);
}

QString descriptionOf(QObject *object)
{
    return accessibleOf(object)->text(QAccessible::Description);
}

// Goes the way a screen reader goes: the press action has to be listed before it is carried out. A
// failed check returns from this helper only; the test is marked as failed but runs on.
void press(QObject *object)
{
    QAccessibleActionInterface *actions = accessibleOf(object)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Where the shunt is drawn, seen from the middle of the control: "left", "right", "upper",
// "lower", or "none".
QString shuntSideInPicture(TThreeJumper &jumper)
{
    const QImage image = rendered(jumper);
    const QRect shunt = boxOfColour(image, Maroon, image.rect());
    if (shunt.isEmpty())
        return u"none"_s;
    // QRectF keeps the half pixels that QRect::center() rounds away, so a shunt just beside the
    // middle still falls on its own side.
    const QPointF offset = QRectF(shunt).center() - QRectF(image.rect()).center();
    // The longer side tells which way the pins run, and only the offset along it counts. A square
    // image would be read as upright.
    if (image.width() > image.height())
        return offset.x() < 0 ? u"left"_s : u"right"_s;
    return offset.y() < 0 ? u"upper"_s : u"lower"_s;
}

// A window with a board image of one colour and the highlights a test adds.
struct Board
{
    // Declared before the image, because the image's initialiser takes the address of a form that
    // must already exist. The form then owns the image, and the image the highlights.
    QWidget form;
    TBoardImage *image = new TBoardImage(&form);

    Board()
    {
        form.resize(500, 450);
        image->setAutoSize(false);
        image->setGeometry(50, 25, 400, 400);
        image->setStretch(true);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(0xFF6496C8);
        image->setPicture(picture);
    }

    // Title and type together make the group, so two highlights given the same pair share one
    // popup.
    TBoardHighlight *addHighlight(QRect bounds, const QString &title, THighlightType type)
    {
        auto *highlight = new TBoardHighlight(image);
        highlight->setGeometry(bounds);
        highlight->setTitle(title);
        highlight->setHighlightType(type);
        return highlight;
    }
};

} // namespace

// Lets these enumerations be columns in addColumn() and QFETCH(). The macro has to stand at global
// scope, outside the unnamed namespace, and before the first such use.
Q_DECLARE_METATYPE(TJumperState)
Q_DECLARE_METATYPE(TOrientationType)
Q_DECLARE_METATYPE(THighlightType)

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // A word starts at a capital that follows a small letter or a digit. In a run of capitals the
    // last one starts a word if small letters follow it: "RXTermB" splits into RX, Term, B. Later
    // words lose their capital unless they are capitals only, and the first word keeps its letters
    // as they are, which gives "RX term B".
    void objectNameInWords_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("words");
        QTest::newRow("mode jumper") << u"ModeJumperA0"_s << u"Mode jumper A0"_s;
        QTest::newRow("load jumper, two capitals") << u"LoadJumperRB"_s << u"Load jumper RB"_s;
        QTest::newRow("capital run before a word") << u"RXTermB"_s << u"RX term B"_s;
        QTest::newRow("capitals first, digit kept") << u"COMHighlight0"_s << u"COM highlight0"_s;
        QTest::newRow("capital after a digit") << u"Port2Jumper"_s << u"Port2 jumper"_s;
        QTest::newRow("one word") << u"Jumper"_s << u"Jumper"_s;
        QTest::newRow("small first letter") << u"modeJumper"_s << u"mode jumper"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void objectNameInWords()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, words);
        QCOMPARE(nameInWords(objectName), words);
    }

    // The words name the side where the shunt is drawn on screen, whatever the orientation.
    void jumperStateWordsFollowThePicture_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<TJumperState>("state");
        QTest::addColumn<QString>("side");
        // leftSide is where the shunt is seen for jsLeft, rightSide for jsRight. Turning the
        // jumper round swaps the two: jsLeft is on the left for otUp and on the right for otDown.
        const struct
        {
            const char *name;
            TOrientationType orientation;
            QString leftSide;
            QString rightSide;
        } turns[] = {
            {"up", otUp, u"left"_s, u"right"_s},
            {"down", otDown, u"right"_s, u"left"_s},
            {"left (the board's)", otLeft, u"lower"_s, u"upper"_s},
            {"right", otRight, u"upper"_s, u"lower"_s},
        };
        // Three rows for each of the four orientations, 12 in all; an open jumper shows no shunt
        // whichever way it is turned.
        for (const auto &turn : turns) {
            QTest::addRow("%s, jsLeft", turn.name) << turn.orientation << jsLeft << turn.leftSide;
            QTest::addRow("%s, jsRight", turn.name) << turn.orientation << jsRight << turn.rightSide;
            QTest::addRow("%s, jsOpen", turn.name) << turn.orientation << jsOpen << u"none"_s;
        }
    }

    void jumperStateWordsFollowThePicture()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(TJumperState, state);
        QFETCH(QString, side);
        TThreeJumper jumper;
        jumper.setOrientation(orientation);
        // The size hint is taken after the orientation is set, so that the control has the wide or
        // tall shape from which shuntSideInPicture() tells its direction.
        jumper.resize(jumper.sizeHint());
        jumper.setJumperState(state);
        QCOMPARE(shuntSideInPicture(jumper), side);
        const QString words = side == u"none"_s ? u"shunt removed"_s : u"shunt on the %1 pins"_s.arg(side);
        // The widget's property, the accessibility interface and the free function must all give
        // the same words, and those words are tied to the picture by the check above.
        QCOMPARE(jumper.accessibleDescription(), words);
        QCOMPARE(descriptionOf(&jumper), words);
        QCOMPARE(shuntPlaceText(state, orientation), words);
    }

    void jumperIsAButtonNamedByItsObjectName()
    {
        TThreeJumper jumper;
        QAccessibleInterface *accessible = accessibleOf(&jumper);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(nameOf(&jumper), u"Jumper"_s);
        jumper.setObjectName(u"LoadJumperTA"_s);
        QCOMPARE(nameOf(&jumper), u"Load jumper TA"_s);
        // An empty object name brings back the general word, so the button never ends up without a
        // name.
        jumper.setObjectName(QString());
        QCOMPARE(nameOf(&jumper), u"Jumper"_s);
    }

    // A turn of a jumper already set changes the words too.
    void jumperWordsFollowATurn()
    {
        TThreeJumper jumper;
        jumper.setOrientation(otLeft);
        jumper.setJumperState(jsRight);
        QCOMPARE(descriptionOf(&jumper), u"shunt on the upper pins"_s);
        // From here only the orientation is written. The state stays jsRight, yet its words go
        // from upper to lower to left.
        jumper.setOrientation(otRight);
        QCOMPARE(descriptionOf(&jumper), u"shunt on the lower pins"_s);
        jumper.setOrientation(otDown);
        QCOMPARE(descriptionOf(&jumper), u"shunt on the left pins"_s);
    }

    // Pressing the button is a user's click: the shunt moves on and clicked() follows.
    void jumperPressActsAsAClick()
    {
        TThreeJumper jumper;
        jumper.setOrientation(otLeft);
        // With the open state not allowed, one press takes jsRight to jsLeft.
        jumper.setAllowOpen(false);
        jumper.setJumperState(jsRight);
        // Starts as jsOpen, which this jumper can't reach here, so a handler that did not run
        // would show in the comparison.
        TJumperState stateAtClick = jsOpen;
        // Reads the state while the signal is being delivered, which proves that the shunt has
        // moved before clicked() is sent.
        connect(&jumper, &TThreeJumper::clicked, &jumper, [&] { stateAtClick = jumper.jumperState(); });
        QSignalSpy clicks(&jumper, &TThreeJumper::clicked);

        press(&jumper);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(stateAtClick, jsLeft);
        QCOMPARE(descriptionOf(&jumper), u"shunt on the lower pins"_s);

        jumper.setEnabled(false);
        // press() still demands that the action be listed, so a disabled jumper offers it, but
        // carrying it out neither moves the shunt nor sends a second clicked().
        press(&jumper);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(jumper.jumperState(), jsLeft);
    }

    // Switch 1 is the highest bit and the last switch the lowest: value 2 on two switches is
    // binary 10, so switch 1 is on and switch 2 off.
    void dipSwitchTellsValueAndEachSwitch_data()
    {
        QTest::addColumn<int>("numSwitches");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("description");
        QTest::newRow("board's bank, both on") << 2 << 3u << u"value 3: switch 1 on, switch 2 on"_s;
        QTest::newRow("high bit is switch 1") << 2 << 2u << u"value 2: switch 1 on, switch 2 off"_s;
        QTest::newRow("low bit is the last switch")
            << 4 << 1u << u"value 1: switch 1 off, switch 2 off, switch 3 off, switch 4 on"_s;
        QTest::newRow("no switches") << 0 << 0u << u"value 0: no switches"_s;
    }

    void dipSwitchTellsValueAndEachSwitch()
    {
        QFETCH(int, numSwitches);
        QFETCH(quint32, value);
        QFETCH(QString, description);
        TDipSwitch bank;
        // The count goes first, because a bank holds no bits beyond its count and the value needs
        // its switches to be there.
        bank.setNumSwitches(quint8(numSwitches));
        bank.setValue(value);
        QAccessibleInterface *accessible = accessibleOf(&bank);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(nameOf(&bank), u"DIP switch"_s);
        QCOMPARE(descriptionOf(&bank), description);
        QAccessibleValueInterface *valueInterface = accessible->valueInterface();
        QVERIFY(valueInterface);
        QCOMPARE(valueInterface->currentValue().toUInt(), value);
        QCOMPARE(valueInterface->minimumValue().toUInt(), 0u);
        // The largest value has all switches on: 3 for two switches, 15 for four, 0 for none. The
        // shift is defined only for counts below 32, which the rows keep to.
        QCOMPARE(valueInterface->maximumValue().toUInt(), (1u << numSwitches) - 1);
    }

    // The value is only read; pressing reports a left-button press inside the bank.
    void dipSwitchValueIsReadOnlyAndPressReportsAPress()
    {
        TDipSwitch bank;
        bank.setNumSwitches(2);
        bank.setBinaryValueStr(u"10"_s);
        QCOMPARE(descriptionOf(&bank), u"value 2: switch 1 on, switch 2 off"_s);
        // The write through the interface has to be ignored: binary 10 stays 2 and does not become
        // 1.
        accessibleOf(&bank)->valueInterface()->setCurrentValue(1u);
        QCOMPARE(bank.value(), 2u);

        QSignalSpy presses(&bank, &TDipSwitch::mouseDown);
        press(&bank);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(presses.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
        // Argument 0 of the signal is the button and argument 2 the position. No pointer takes
        // part in this press, yet the reported position must still be inside the bank.
        QVERIFY(bank.rect().contains(presses.at(0).at(2).toPoint()));
    }

    void highlightKindInWords_data()
    {
        QTest::addColumn<THighlightType>("type");
        QTest::addColumn<QString>("description");
        QTest::newRow("settings") << htSettings << u"setting, popup closed"_s;
        QTest::newRow("options") << htOptions << u"information, popup closed"_s;
        QTest::newRow("calibration") << htCalibration << u"calibration, popup closed"_s;
    }

    void highlightKindInWords()
    {
        QFETCH(THighlightType, type);
        QFETCH(QString, description);
        TBoardHighlight highlight;
        highlight.setHighlightType(type);
        // The "&" marks a shortcut letter and is left out of the spoken name.
        highlight.setTitle(u"Protocol/&Mode"_s);
        QAccessibleInterface *accessible = accessibleOf(&highlight);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(nameOf(&highlight), u"Protocol/Mode"_s);
        QCOMPARE(descriptionOf(&highlight), description);
        // The highlight counts as expandable before any popup has been built for it; only expanded
        // depends on an open popup.
        QVERIFY(accessible->state().expandable);
        QVERIFY(!accessible->state().expanded);
    }

    // Every member of the group tells that the popup is open while it is on screen; another
    // group is left alone.
    void highlightGroupTellsWhetherItsPopupIsOpen()
    {
        Board board;
        TBoardHighlight *left = board.addHighlight({20, 20, 40, 40}, u"&Load"_s, htSettings);
        TBoardHighlight *right = board.addHighlight({300, 20, 40, 40}, u"&Load"_s, htSettings);
        TBoardHighlight *other = board.addHighlight({150, 150, 40, 40}, u"Serial Ports A-D"_s, htOptions);
        board.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.form));

        // A press through the interface acts as a click, so it builds the popup and pins it.
        press(right);
        TPopupForm *popup = right->popup();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QVERIFY(right->pinned());
        QCOMPARE(nameOf(popup), u"Load"_s);
        for (TBoardHighlight *member : {left, right}) {
            QCOMPARE(descriptionOf(member), u"setting, popup open"_s);
            QVERIFY(accessibleOf(member)->state().expanded);
        }
        QCOMPARE(descriptionOf(other), u"information, popup closed"_s);
        QVERIFY(!accessibleOf(other)->state().expanded);

        // Done hides the popup without destroying it, which is why the same pointer is still used
        // below.
        popup->DoneButton->click();
        QVERIFY(!popup->isVisible());
        for (TBoardHighlight *member : {left, right}) {
            QCOMPARE(descriptionOf(member), u"setting, popup closed"_s);
            QVERIFY(!accessibleOf(member)->state().expanded);
        }

        // Opened again by the pointer this time, from the other member.
        left->MouseEnter(0);
        QVERIFY(popup->isVisible());
        QCOMPARE(descriptionOf(left), u"setting, popup open"_s);
        QCOMPARE(descriptionOf(right), u"setting, popup open"_s);
    }

    void windowsAreNamedByTheirCaption()
    {
        TTechForm info(nullptr, u"Call us."_s, {});
        THelpForm help(nullptr, QByteArray());
        QCOMPARE(info.windowTitle(), u"Technical Support"_s);
        QCOMPARE(help.windowTitle(), u"Instructions for Settings utility"_s);
        // The list's type is written out because the two addresses have different types, from
        // which none could be deduced.
        for (QWidget *window : std::initializer_list<QWidget *>{&info, &help}) {
            QCOMPARE(window->accessibleName(), window->windowTitle());
            QCOMPARE(nameOf(window), window->windowTitle());
        }
        // A caption changed after construction has to reach the accessible name too.
        info.setWindowTitle(u"KX8-SER Cards installed"_s);
        QCOMPARE(nameOf(&info), u"KX8-SER Cards installed"_s);
    }
};

// Makes the QApplication that widgets need. The .moc file below is included because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"
