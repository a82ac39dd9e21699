/*
 * Drops the check column from unchecked menu items at painting time only.
 */
#include "HighlightMenu.h"

#include <QStyleOptionMenuItem>

void THighlightMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    // The base call fills in the option, so it must come before the check below.
    QMenu::initStyleOption(option, action);
    if (!option->checked)
        option->checkType = QStyleOptionMenuItem::NotCheckable;
}
