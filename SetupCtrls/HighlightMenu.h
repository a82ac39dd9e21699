#pragma once
// The menu of one highlight type in the menu bar: one item per highlight group, with a check
// mark on the items whose popups are held open and nothing beside the others.

#include <QMenu>

class THighlightMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;

protected:
    // The items stay checkable, so that assistive technology reads them as check items, checked
    // or not; only the look of an unchecked item loses the empty box that styles draw for it.
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
