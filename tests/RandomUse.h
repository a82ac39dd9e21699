#pragma once
// Random use of the real main window: user actions drawn from a seed, the checks that must hold
// after each of them, and the search for a short list of actions that still breaks a check.

#include "BoardFacts.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "ChoiceList.h"
#include "DipSwitch.h"
#include "HelpForm.h"
#include "PopupForm.h"
#include "RadioGroup.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "TechForm.h"
#include "ThreeJumper.h"
#include "UserActions.h"
#include "template.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace RandomUse {

using namespace Qt::StringLiterals;

// What the user does. Points inside a box are given in thousandths of its width and height.
enum class Verb : quint8 {
    Point,            // the pointer onto a highlight, into a popup or to a screen position
    ClickHighlight,   // with a button (see ButtonNames)
    ClickJumper,      // with a button
    PressSwitch,      // with a button
    ClickMode,        // the mode group's item
    PickTermination,  // the termination list's item
    PickPosition,     // the position list's item
    ChooseMenuItem,   // a highlight group's item in the Settings or Options menu
    PressPopupButton, // Previous, Next or Done of a popup
    Escape,           // in a popup, the help window, the support window or the main window
    CloseBox,         // of a popup
    HelpCommand,      // see HelpCommands
    Start,            // the help window's button
};

const QStringList ButtonNames{u"left click"_s, u"right click"_s, u"middle click"_s, u"double click"_s};
const QStringList PopupButtons{u"Previous"_s, u"Next"_s, u"Done"_s};
const QStringList HelpCommands{u"Help > How to use this program"_s, u"Help > Technical Support"_s,
                               u"Close on the support window"_s, u"close box of the help window"_s,
                               u"close box of the support window"_s};

// A popup is named by its group's caption, a window for Escape by one of these or a popup's caption.
const QString HelpWindow = u"help window"_s;
const QString SupportWindow = u"support window"_s;
const QString MainWindow = u"main window"_s;

struct Action
{
    Verb verb = Verb::Point;
    QString object; // a highlight, jumper or popup; empty for a screen position
    int x = 0;      // thousandths of the object's box, or screen pixels without an object
    int y = 0;
    int option = 0; // a button, an item index, a command

    bool operator==(const Action &) const = default;

    QString text() const
    {
        const QString at = u" at (%1, %2)"_s.arg(x).arg(y);
        switch (verb) {
        case Verb::Point:
            if (object.isEmpty())
                return u"pointer to screen (%1, %2)"_s.arg(x).arg(y);
            return u"pointer onto %1%2"_s.arg(object, at);
        case Verb::ClickHighlight:
        case Verb::ClickJumper:
        case Verb::PressSwitch:
            return ButtonNames.value(option) + u" on "_s + object + at;
        case Verb::ClickMode:
            return u"mode item %1"_s.arg(option);
        case Verb::PickTermination:
            return u"termination item %1"_s.arg(option);
        case Verb::PickPosition:
            return u"position item %1"_s.arg(option);
        case Verb::ChooseMenuItem:
            return u"menu item \"%1\""_s.arg(object);
        case Verb::PressPopupButton:
            return u"%1 in popup \"%2\""_s.arg(PopupButtons.value(option), object);
        case Verb::Escape:
            return u"Escape in "_s + object;
        case Verb::CloseBox:
            return u"close box of popup \"%1\""_s.arg(object);
        case Verb::HelpCommand:
            return HelpCommands.value(option);
        case Verb::Start:
            return u"Start"_s;
        }
        return {};
    }
};

// How the pointer's crossings reach the widgets. Offscreen nothing tells a widget that the
// pointer came onto it or left it, so the user sends what the window system would; on an X
// screen the server reports them.
enum class Crossings { Sent, FromWindowSystem };
// The longest wait for the server's crossing reports after the pointer moves; they come at
// once on a quiet machine.
constexpr int CrossingWaitMs = 5000;

inline QPoint inBox(const QRect &box, int x, int y)
{
    return box.topLeft() + QPoint(box.width() * x / 1000, box.height() * y / 1000);
}

inline QRect globalBox(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// A label as the user sees it.
struct LabelLook
{
    QString text;
    QRect geometry;
    Qt::Alignment alignment;
    bool hidden;
    bool operator==(const LabelLook &) const = default;
};

inline LabelLook lookOf(const QLabel *label)
{
    return {label->text(), label->geometry(), label->alignment(), label->isHidden()};
}

// The program as the user meets it: the main window shown, the highlights painted (they add
// their menu items then) and the help window up, which happens about 100 ms after start. The
// help window counts as up once it is on the screen: a window manager still busy mapping it
// would otherwise frame it after a user closed it, over the board.
[[nodiscard]] inline bool startProgram(TMainForm &form)
{
    QCursor::setPos(1000, 750);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    const auto highlights = form.BoardImage1->findChildren<TBoardHighlight *>();
    return QTest::qWaitFor(
        [&] {
            const QWidget *help = form.SetSup->helpForm();
            return std::all_of(highlights.begin(), highlights.end(),
                               [](const TBoardHighlight *h) { return !h->currentLook().isNull(); })
                   && help && help->isVisible() && help->windowHandle() && help->windowHandle()->isExposed();
        },
        10000);
}

// One user of one main window.
class User
{
public:
    User(TMainForm &form, Crossings crossings)
        : m_form(form)
        , m_crossings(crossings)
        , m_highlights(form.BoardImage1->findChildren<TBoardHighlight *>(Qt::FindDirectChildrenOnly))
        , m_jumpers(form.findChildren<TThreeJumper *>())
    {
        for (QLabel *label : form.findChildren<QLabel *>()) {
            if (qobject_cast<const TRadioPanel *>(label->parentWidget())) {
                m_labels << label;
                m_labelLooks << lookOf(label);
            }
        }
        for (const TBoardHighlight *highlight : m_highlights) {
            if (!m_groupTitles.contains(highlight->title()))
                m_groupTitles << highlight->title();
        }
    }

    qsizetype labelCount() const { return m_labels.size(); }
    const QStringList &groupTitles() const { return m_groupTitles; }
    // How often each kind of action was done, by a short name.
    const QMap<QString, int> &counts() const { return m_counts; }

    // An action the user can do now.
    Action next(QRandomGenerator &random) const
    {
        for (;;) {
            if (std::optional<Action> action = draw(random))
                return *action;
        }
    }

    // Does the action; false when the user cannot do it now (a control out of sight, say),
    // which a replay of part of a run meets.
    bool perform(const Action &action)
    {
        const bool done = doPerform(action);
        settle();
        if (done && action.verb == Verb::Point && hoverPopupShown())
            count(u"pointer move, hover popup shown"_s);
        return done;
    }

    // Empty while every rule holds; otherwise what is wrong.
    QString broken() const
    {
        if (QString fact = BoardFacts::broken(m_form); !fact.isEmpty())
            return fact;
        if (const QString popups = brokenPopups(); !popups.isEmpty())
            return popups;

        for (qsizetype i = 0; i < m_labels.size(); ++i) {
            if (!m_labels[i] || lookOf(m_labels[i]) != m_labelLooks[i])
                return u"label %1 changed"_s.arg(i);
        }
        return {};
    }

    // The state a replay must reach again, as text.
    QString snapshot() const
    {
        const TMainForm &f = m_form;
        QString text = u"mode %1, termination %2, position %3, switches %4"_s.arg(f.ModeRadios->itemIndex())
                           .arg(f.LoadCombo->currentIndex())
                           .arg(f.PositionCombo->currentIndex())
                           .arg(f.PositionDips->value());
        for (const TThreeJumper *jumper : m_jumpers)
            text += BoardFacts::pins({jumper});
        for (const TBoardHighlight *highlight : m_highlights) {
            text += u"; %1%2%3%4"_s.arg(highlight->objectName())
                        .arg(highlight->lit() ? u" lit"_s : QString())
                        .arg(highlight->pinned() ? u" pinned"_s : QString())
                        .arg(highlight->popup() && highlight->popup()->isVisible() ? u" shown"_s : QString());
        }
        const THelpForm *help = f.SetSup->helpForm();
        text += help && help->isVisible() ? u"; help shown"_s : u"; help hidden"_s;
        return text;
    }

private:
    // The popups' states: hover (shown, not pinned), transient (shown, pinned, closing when the
    // pointer leaves it), held (shown, pinned) and closed (hidden). A group's menu item is
    // checked exactly while its popup is shown and pinned; a group is lit exactly while its
    // popup is shown; a group has one popup.
    QString brokenPopups() const
    {
        for (const QString &title : m_groupTitles) {
            const TPopupForm *popup = nullptr;
            for (const TBoardHighlight *member : m_highlights) {
                if (member->title() != title || !member->popup())
                    continue;
                if (popup)
                    return u"two popups for the group \"%1\""_s.arg(title);
                popup = member->popup();
            }
            const bool shown = popup && popup->isVisible();
            const bool pinned = popup && popup->highlight()->pinned();
            const QAction *item = menuItem(title);
            if (!item)
                return u"no menu item for \"%1\""_s.arg(title);
            if (item->isChecked() != (shown && pinned))
                return u"menu item \"%1\" %2 while its popup is %3"_s.arg(
                    title, item->isChecked() ? u"checked"_s : u"unchecked"_s, stateName(popup));
            for (const TBoardHighlight *member : m_highlights) {
                if (member->title() == title && member->lit() != shown)
                    return u"%1 %2 while its popup is %3"_s.arg(member->objectName(),
                                                                 member->lit() ? u"lit"_s : u"unlit"_s,
                                                                 stateName(popup));
            }
            if (popup && popup->closeOnLeave() && !(shown && pinned))
                return u"popup \"%1\" closes on leave while %2"_s.arg(title, stateName(popup));
        }
        return {};
    }

    static QString stateName(const TPopupForm *popup)
    {
        if (!popup)
            return u"not built"_s;
        if (!popup->isVisible())
            return u"closed"_s;
        if (!popup->highlight()->pinned())
            return u"hover"_s;
        return popup->closeOnLeave() ? u"transient"_s : u"held"_s;
    }

    QMenu *typeMenu(const QString &title) const
    {
        for (const TBoardHighlight *highlight : m_highlights) {
            if (highlight->title() != title)
                continue;
            const QString caption = highlight->highlightType() == htOptions ? u"&Options"_s : u"&Settings"_s;
            for (const QAction *top : m_form.MainMenu1->actions()) {
                if (top->text() == caption && top->menu())
                    return top->menu();
            }
        }
        return nullptr;
    }

    QAction *menuItem(const QString &title) const
    {
        if (const QMenu *menu = typeMenu(title)) {
            for (QAction *item : menu->actions()) {
                if (item->text() == title)
                    return item;
            }
        }
        return nullptr;
    }

    TBoardHighlight *highlight(const QString &name) const
    {
        for (TBoardHighlight *highlight : m_highlights) {
            if (highlight->objectName() == name)
                return highlight;
        }
        return nullptr;
    }

    TPopupForm *shownPopup(const QString &title) const
    {
        for (const TBoardHighlight *highlight : m_highlights) {
            if (highlight->title() == title && highlight->popup() && highlight->popup()->isVisible())
                return highlight->popup();
        }
        return nullptr;
    }

    bool hoverPopupShown() const
    {
        return std::any_of(m_highlights.begin(), m_highlights.end(), [](const TBoardHighlight *highlight) {
            return highlight->popup() && highlight->popup()->isVisible() && !highlight->pinned();
        });
    }

    QStringList shownPopupTitles() const
    {
        QStringList titles;
        for (const QString &title : m_groupTitles) {
            if (shownPopup(title))
                titles << title;
        }
        return titles;
    }

    QWidget *window(const QString &name) const
    {
        if (name == HelpWindow)
            return m_form.SetSup->helpForm();
        if (name == SupportWindow)
            return m_form.SetSup->techForm();
        if (name == MainWindow)
            return &m_form;
        return shownPopup(name);
    }

    static bool shown(const QWidget *widget) { return widget && widget->isVisible(); }

    std::optional<Action> draw(QRandomGenerator &random) const
    {
        const auto pick = [&random](const auto &list) { return list[random.bounded(int(list.size()))]; };
        const auto thousandths = [&random] { return random.bounded(1000); };
        const int roll = random.bounded(100);
        Action action;
        action.x = thousandths();
        action.y = thousandths();
        if (roll < 14) { // onto a highlight
            action.object = pick(m_highlights)->objectName();
            return action;
        }
        if (roll < 22) { // into a popup
            const QStringList popups = shownPopupTitles();
            if (popups.isEmpty())
                return {};
            action.object = pick(popups);
            return action;
        }
        if (roll < 27) { // anywhere on the screen
            action.x = random.bounded(1024);
            action.y = random.bounded(768);
            return action;
        }
        action.option = random.bounded(4);
        if (roll < 34) {
            action.verb = Verb::ClickHighlight;
            action.object = pick(m_highlights)->objectName();
            return action;
        }
        if (roll < 48) {
            action.verb = Verb::ClickJumper;
            const TThreeJumper *jumper = pick(m_jumpers);
            if (!jumper->isVisible())
                return {};
            action.object = jumper->objectName();
            return action;
        }
        if (roll < 55) {
            if (!m_form.PositionDips->isVisible())
                return {};
            action.verb = Verb::PressSwitch;
            action.object = m_form.PositionDips->objectName();
            return action;
        }
        if (roll < 63) {
            if (!m_form.ModeRadios->isVisible())
                return {};
            action.verb = Verb::ClickMode;
            action.option = random.bounded(4);
            return action;
        }
        if (roll < 69) {
            if (!m_form.LoadCombo->isVisible())
                return {};
            action.verb = Verb::PickTermination;
            action.option = random.bounded(m_form.LoadCombo->count());
            return action;
        }
        if (roll < 73) {
            if (!m_form.PositionCombo->isVisible())
                return {};
            action.verb = Verb::PickPosition;
            action.option = random.bounded(m_form.PositionCombo->count());
            return action;
        }
        if (roll < 80) {
            action.verb = Verb::ChooseMenuItem;
            action.object = pick(m_groupTitles);
            return action;
        }
        if (roll < 87 || (roll >= 90 && roll < 93)) {
            const QStringList popups = shownPopupTitles();
            if (popups.isEmpty())
                return {};
            action.verb = roll < 87 ? Verb::PressPopupButton : Verb::CloseBox;
            action.object = pick(popups);
            action.option = random.bounded(3);
            return action;
        }
        if (roll < 90) {
            QStringList windows = shownPopupTitles();
            for (const QString &name : {HelpWindow, SupportWindow, MainWindow}) {
                if (shown(window(name)))
                    windows << name;
            }
            action.verb = Verb::Escape;
            action.object = pick(windows);
            return action;
        }
        if (roll < 97) {
            action.verb = Verb::HelpCommand;
            action.option = random.bounded(int(HelpCommands.size()));
            return action;
        }
        if (!shown(m_form.SetSup->helpForm()))
            return {};
        action.verb = Verb::Start;
        return action;
    }

    // The highlight or popup that a pointer crossing at the point concerns, if any.
    static QWidget *crossed(QWidget *widget)
    {
        for (; widget; widget = widget->parentWidget()) {
            if (qobject_cast<TBoardHighlight *>(widget))
                return widget;
            if (widget->isWindow())
                return qobject_cast<TPopupForm *>(widget);
        }
        return nullptr;
    }

    void pointTo(QPoint global)
    {
        QCursor::setPos(global);
        if (m_crossings == Crossings::FromWindowSystem) {
            // The server's crossing reports come after the warp: wait until Qt has the widget
            // there under the pointer, as long as a busy machine takes to deliver them.
            QGuiApplication::sync();
            [[maybe_unused]] const bool arrived = QTest::qWaitFor(
                [global] {
                    const QWidget *there = QApplication::widgetAt(global);
                    return !there || there->underMouse();
                },
                CrossingWaitMs);
            return;
        }
        QWidget *now = crossed(QApplication::widgetAt(global));
        if (now == m_under)
            return;
        if (shown(m_under)) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(m_under, &leave);
        }
        m_under = now;
        if (shown(now)) {
            QEnterEvent enter(now->mapFromGlobal(global), now->mapFromGlobal(global), global);
            QCoreApplication::sendEvent(now, &enter);
        }
    }

    // Moves the pointer to the point and presses a button there; nothing when another window
    // or control covers the target at that point.
    bool clickAt(QWidget *target, QPoint global, int button)
    {
        if (!shown(target) || QApplication::widgetAt(global) != target)
            return false;
        pointTo(global);
        if (!shown(target)) // the pointer's way there closed its window
            return true;
        const QPoint local = target->mapFromGlobal(global);
        switch (button) {
        case 0:
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
            break;
        case 1:
            QTest::mouseClick(target, Qt::RightButton, {}, local);
            break;
        case 2:
            QTest::mouseClick(target, Qt::MiddleButton, {}, local);
            break;
        default:
            // Widgets see a double click as a press, a release, a double-click event and a release.
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
            if (shown(target))
                QTest::mouseDClick(target, Qt::LeftButton, {}, local);
            if (shown(target))
                QTest::mouseRelease(target, Qt::LeftButton, {}, local);
            break;
        }
        return true;
    }

    // The pointer goes up to the menu bar, the command is chosen, the menu closes and leaves the
    // pointer over whatever lies where the item was.
    bool chooseFromMenu(QAction *item)
    {
        QMenu *menu = nullptr;
        for (const QAction *top : m_form.MainMenu1->actions()) {
            if (top->menu() && top->menu()->actions().contains(item))
                menu = top->menu();
        }
        if (!menu)
            return false;
        const QRect barItem = m_form.MainMenu1->actionGeometry(menu->menuAction());
        pointTo(m_form.MainMenu1->mapToGlobal(barItem.center()));
        const QPoint itemPlace = m_form.MainMenu1->mapToGlobal(barItem.bottomLeft())
                                 + menu->actionGeometry(item).center();
        ++m_counts[u"menu item, "_s + (item->isCheckable() ? item->isChecked() ? u"checked"_s : u"unchecked"_s
                                                           : u"command"_s)];
        item->trigger();
        pointTo(itemPlace);
        return true;
    }

    bool pick(ChoiceList *list, int index)
    {
        if (!shown(list) || QApplication::widgetAt(globalBox(list).center()) != list)
            return false;
        pointTo(globalBox(list).center());
        if (!shown(list))
            return true;
        const bool picked = pickItem(*list, index);
        if (list->view()->isVisible())
            list->hidePopup();
        return picked;
    }

    bool doPerform(const Action &action)
    {
        switch (action.verb) {
        case Verb::Point: {
            if (action.object.isEmpty()) {
                pointTo({action.x, action.y});
            } else if (const TBoardHighlight *onto = highlight(action.object)) {
                pointTo(inBox(globalBox(onto), action.x, action.y));
            } else if (const TPopupForm *popup = shownPopup(action.object)) {
                pointTo(inBox(popup->frameGeometry(), action.x, action.y));
            } else {
                return false;
            }
            return count(u"pointer move"_s);
        }
        case Verb::ClickHighlight: {
            TBoardHighlight *target = highlight(action.object);
            return target && clickAt(target, inBox(globalBox(target), action.x, action.y), action.option)
                   && count(u"highlight "_s + ButtonNames.value(action.option));
        }
        case Verb::ClickJumper: {
            auto *target = m_form.findChild<TThreeJumper *>(action.object);
            return target && clickAt(target, inBox(globalBox(target), action.x, action.y), action.option)
                   && count(u"jumper "_s + ButtonNames.value(action.option));
        }
        case Verb::PressSwitch:
            return clickAt(m_form.PositionDips, inBox(globalBox(m_form.PositionDips), action.x, action.y),
                           action.option)
                   && count(u"switch "_s + ButtonNames.value(action.option));
        case Verb::ClickMode: {
            QRadioButton *button = radioButton(*m_form.ModeRadios, action.option);
            if (!button)
                return false;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect clickable = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
            return clickAt(button, button->mapToGlobal(clickable.center()), 0) && count(u"mode item"_s);
        }
        case Verb::PickTermination:
            return pick(m_form.LoadCombo, action.option) && count(u"termination item"_s);
        case Verb::PickPosition:
            return pick(m_form.PositionCombo, action.option) && count(u"position item"_s);
        case Verb::ChooseMenuItem: {
            QAction *item = menuItem(action.object);
            return item && chooseFromMenu(item);
        }
        case Verb::PressPopupButton: {
            const TPopupForm *popup = shownPopup(action.object);
            if (!popup)
                return false;
            QPushButton *button = QList<QPushButton *>{popup->PreviousButton, popup->NextButton,
                                                       popup->DoneButton}
                                      .value(action.option);
            return button && clickAt(button, globalBox(button).center(), 0) && count(button->text());
        }
        case Verb::Escape: {
            QWidget *target = window(action.object);
            if (!shown(target))
                return false;
            if (QWidget *focus = target->focusWidget(); focus && focus->isVisible())
                target = focus;
            QTest::keyClick(target, Qt::Key_Escape);
            return count(u"Escape"_s);
        }
        case Verb::CloseBox: {
            TPopupForm *popup = shownPopup(action.object);
            if (!popup)
                return false;
            pointTo(popup->frameGeometry().topRight() + QPoint(-4, 4));
            popup->close();
            return count(u"close box"_s);
        }
        case Verb::HelpCommand:
            return helpCommand(action.option) && count(HelpCommands.value(action.option));
        case Verb::Start: {
            const THelpForm *help = m_form.SetSup->helpForm();
            return help && clickAt(help->StartButton, globalBox(help->StartButton).center(), 0) && count(u"Start"_s);
        }
        }
        return false;
    }

    bool helpCommand(int command)
    {
        TTechForm *support = m_form.SetSup->techForm();
        switch (command) {
        case 0:
            return chooseFromMenu(m_form.Howtousethisprogram1);
        case 1:
            return chooseFromMenu(m_form.TechnicalSupport1);
        case 2:
            return support && clickAt(support->CloseButton, globalBox(support->CloseButton).center(), 0);
        case 3:
        case 4: {
            QWidget *target = command == 3 ? static_cast<QWidget *>(m_form.SetSup->helpForm()) : support;
            if (!shown(target))
                return false;
            pointTo(target->frameGeometry().topRight() + QPoint(-4, 4));
            target->close();
            return true;
        }
        }
        return false;
    }

    bool count(const QString &kind)
    {
        ++m_counts[kind];
        return true;
    }

    // Lets the window system's answers and the posted events of an action arrive.
    void settle()
    {
        if (m_crossings == Crossings::FromWindowSystem)
            QGuiApplication::sync();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TMainForm &m_form;
    Crossings m_crossings;
    QList<TBoardHighlight *> m_highlights;
    QList<TThreeJumper *> m_jumpers;
    QStringList m_groupTitles;
    QList<QPointer<QLabel>> m_labels;
    QList<LabelLook> m_labelLooks;
    QPointer<QWidget> m_under; // offscreen: the highlight or popup the pointer is on
    QMap<QString, int> m_counts;
};

// A list from which no single element can be left out without losing the failure, found by
// delta debugging. Ever longer tails are tried first: most failures need only the last few
// actions. fails() must hold for the whole list.
template <typename T>
QList<T> minimised(QList<T> list, const std::function<bool(const QList<T> &)> &fails)
{
    for (qsizetype length = 1; length < list.size(); length *= 2) {
        if (fails(list.mid(list.size() - length))) {
            list = list.mid(list.size() - length);
            break;
        }
    }
    qsizetype chunks = 2;
    while (list.size() >= 2) {
        const qsizetype size = list.size();
        bool reduced = false;
        for (qsizetype i = 0; i < chunks && !reduced; ++i) {
            const qsizetype begin = size * i / chunks, end = size * (i + 1) / chunks;
            const QList<T> chunk = list.mid(begin, end - begin);
            if (chunks > 2 && fails(chunk)) { // with two chunks the complements are the chunks
                list = chunk;
                chunks = 2;
                reduced = true;
            }
        }
        for (qsizetype i = 0; i < chunks && !reduced; ++i) {
            const qsizetype begin = size * i / chunks, end = size * (i + 1) / chunks;
            QList<T> complement = list.mid(0, begin) + list.mid(end);
            if (fails(complement)) {
                list = complement;
                chunks = std::max<qsizetype>(chunks - 1, 2);
                reduced = true;
            }
        }
        if (reduced)
            continue;
        if (chunks >= size)
            break;
        chunks = std::min(chunks * 2, size);
    }
    return list;
}

// Whether the actions break a rule on a fresh main window; the first break, if any.
inline QString replay(const QList<Action> &actions, Crossings crossings)
{
    TMainForm form;
    if (!startProgram(form))
        return u"the program did not start"_s;
    User user(form, crossings);
    for (const Action &action : actions) {
        user.perform(action);
        if (QString broken = user.broken(); !broken.isEmpty())
            return broken;
    }
    return {};
}

struct RunResult
{
    QString failure; // empty when every check held
    QList<Action> actions;
    QString snapshot;
    QMap<QString, int> counts;
    qint64 milliseconds = 0;
};

// count random actions from the seed on the main window, checking after each.
inline RunResult run(quint32 seed, int count, Crossings crossings)
{
    RunResult result;
    TMainForm form;
    if (!startProgram(form)) {
        result.failure = u"the program did not start"_s;
        return result;
    }
    User user(form, crossings);
    QRandomGenerator random(seed);
    QElapsedTimer clock;
    clock.start();
    result.failure = user.broken();
    for (int step = 0; step < count && result.failure.isEmpty(); ++step) {
        result.actions << user.next(random);
        user.perform(result.actions.last());
        result.failure = user.broken();
    }
    result.milliseconds = clock.elapsed();
    result.snapshot = user.snapshot();
    result.counts = user.counts();
    return result;
}

// The seed, the failure and a short list of actions that reproduces it on a fresh window.
inline QString failureReport(quint32 seed, const RunResult &result, Crossings crossings)
{
    QString report = u"seed %1: after action %2: %3\n"_s.arg(seed).arg(result.actions.size()).arg(result.failure);
    if (replay(result.actions, crossings).isEmpty()) {
        report += u"replaying the actions on a fresh window does not break a rule; the last of them:\n"_s;
        for (qsizetype i = std::max<qsizetype>(0, result.actions.size() - 40); i < result.actions.size(); ++i)
            report += u"  %1. %2\n"_s.arg(i + 1).arg(result.actions[i].text());
        return report;
    }
    const QList<Action> shortest = minimised<Action>(
        result.actions, [crossings](const QList<Action> &actions) { return !replay(actions, crossings).isEmpty(); });
    report += u"%1 actions break a rule on a fresh window (%2):\n"_s.arg(shortest.size()).arg(replay(shortest, crossings));
    for (qsizetype i = 0; i < shortest.size(); ++i)
        report += u"  %1. %2\n"_s.arg(i + 1).arg(shortest[i].text());
    return report;
}

// The offscreen platform warns at every raise() and keyboard grab, which the program does at
// every popup it shows; those warnings would hide the test's own messages.
inline void dropPlatformLimitWarnings()
{
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg && message.startsWith(u"This plugin does not support "_s))
                return;
            previous(type, context, message);
        });
}

inline quint32 environmentNumber(const char *name, quint32 otherwise)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : otherwise;
}

} // namespace RandomUse
