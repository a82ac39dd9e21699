// The highlights' entries in the main window's menu bar: one menu per highlight type, one item
// per highlight group, the check mark on the items whose popups are held open, and the walk
// of the popup's Previous and Next buttons through the same menu.
#include "BoardHighlight.h"

#include "BoardImage.h"
#include "HighlightMenu.h"
#include "HighlightMenuItem.h"
#include "PopupForm.h"
#include "StartupPhase.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The stem followed by the smallest number from 1 that no object of the owner is named with.
QString numberedName(const QObject *owner, const QString &stem)
{
    for (int number = 1;; ++number) {
        const QString name = stem + QString::number(number);
        if (owner->objectName() != name && !owner->findChild<QObject *>(name))
            return name;
    }
}

} // namespace

QMenu *TBoardHighlight::TypeMenuOf() const
{
    const QString &caption = highlightTypeFacts(FHighlightType).menuCaption;
    for (const QAction *item : FMenu->actions())
        if (item->text() == caption && item->menu())
            return item->menu();
    return nullptr;
}

QAction *TBoardHighlight::GroupItemIn(const QMenu &menu) const
{
    for (QAction *item : menu.actions())
        if (item->text() == FTitle)
            return item;
    return nullptr;
}

void TBoardHighlight::BuildMenu()
{
    const StartupPhase phase("menus");
    if (!FMenu)
        return;
    QMenu *menu = TypeMenuOf();
    if (!menu) {
        const THighlightTypeFacts &type = highlightTypeFacts(FHighlightType);
        menu = new THighlightMenu(type.menuCaption, FMenu);
        menu->setObjectName(numberedName(FMenu->window(), type.menuNameStem));
        QAction *before = nullptr;
        for (QAction *item : FMenu->actions())
            if (!before && type.insertBefore.contains(item->text()))
                before = item;
        FMenu->insertMenu(before, menu);
    } else if (GroupItemIn(*menu)) {
        return; // an earlier member of the group is listed already
    }
    if (FTitle.isEmpty())
        return;
    // A title without any letter gives no name stem of its own: the type's stem serves.
    const QString stem = FNameText.isEmpty() ? highlightTypeFacts(FHighlightType).menuNameStem : FNameText;
    auto *item = new THighlightMenuItem(FTitle, this, menu);
    item->setObjectName(numberedName(FMenu->window(), stem));
    menu->addAction(item);
}

void TBoardHighlight::SetMenuCheck(bool value)
{
    if (!FMenu)
        return;
    if (const QMenu *menu = TypeMenuOf())
        if (QAction *item = GroupItemIn(*menu))
            item->setChecked(value);
}

void TBoardHighlight::MenuItemClick(QObject *sender)
{
    const auto *item = qobject_cast<const QAction *>(sender);
    if (!item || !item->isChecked()) {
        MouseEnter(0);
        PinGroup();
        MouseLeave(0);
        return;
    }
    if (FPopup) {
        FPopup->close();
        return;
    }
    // The group's popup belongs to another member: each member that has one closes it.
    if (boardImage())
        for (TBoardHighlight *member : Group())
            if (member->FPopup)
                member->MenuItemClick(sender);
}

void TBoardHighlight::PreviousClick()
{
    WalkMenu(-1);
}

void TBoardHighlight::NextClick()
{
    WalkMenu(+1);
}

void TBoardHighlight::WalkMenu(int step)
{
    if (!FMenu)
        return;
    const QMenu *menu = TypeMenuOf();
    if (!menu)
        return;
    const QList<QAction *> items = menu->actions();
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items[index]->text() != FTitle)
            continue;
        const qsizetype target = (index + step + items.size()) % items.size();
        if (FPopup)
            FPopup->close();
        if (auto *next = qobject_cast<THighlightMenuItem *>(items[target]))
            next->Click(this);
        return;
    }
}
