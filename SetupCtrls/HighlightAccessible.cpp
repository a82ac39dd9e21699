// A highlight to assistive technology: the accessible interface, and the description and
// expanded state the highlight keeps up to date as its group's popup opens and closes.
#include "HighlightAccessible.h"

#include "BoardHighlight.h"

using namespace Qt::StringLiterals;

namespace {

// Qt calls this with the names of an object's class and its base classes. The name match is what
// makes the cast valid; null leaves the object to other factories.
QAccessibleInterface *highlightAccessible(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && className == QLatin1String(TBoardHighlight::staticMetaObject.className()))
        return new THighlightAccessible(static_cast<TBoardHighlight *>(object));
    return nullptr;
}

} // namespace

THighlightAccessible::THighlightAccessible(TBoardHighlight *highlight)
    : QAccessibleWidget(highlight, QAccessible::Button)
{
}

void THighlightAccessible::installFactory()
{
    // The initialiser of a static local runs once, so repeated calls register one factory. The
    // comma supplies a value, as installFactory() returns none.
    static const bool installed = (QAccessible::installFactory(highlightAccessible), true);
    Q_UNUSED(installed);
}

TBoardHighlight *THighlightAccessible::highlight() const
{
    return static_cast<TBoardHighlight *>(widget());
}

QAccessible::State THighlightAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Asked afresh on each query, so no copy here can go stale.
    state.expanded = highlight()->popupOpen();
    return state;
}

QStringList THighlightAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << pressAction();
}

void THighlightAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // A press on a disabled highlight is dropped, as a real click would be.
    if (highlight()->isEnabled())
        highlight()->Press();
}

void TBoardHighlight::DescribeState()
{
    setAccessibleDescription(highlightTypeFacts(FHighlightType).kindText + (FPopupOpen ? u", popup open"_s : u", popup closed"_s));
}

void TBoardHighlight::SetPopupOpen(bool open)
{
    // An unchanged state is not announced again.
    if (FPopupOpen == open)
        return;
    // Stored before DescribeState(), which reads it, and before listeners hear of the change.
    FPopupOpen = open;
    DescribeState();
    QAccessible::State changed;
    // Marks which flag changed, not its new value, so it is true on closing too.
    changed.expanded = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}
