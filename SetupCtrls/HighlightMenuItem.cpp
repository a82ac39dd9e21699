#include "HighlightMenuItem.h"

#include "BoardHighlight.h"

THighlightMenuItem::THighlightMenuItem(const QString &caption, TBoardHighlight *highlight, QObject *parent)
    : QAction(caption, parent)
    , FHighlight(highlight)
{
    setCheckable(true);
    // Qt turns the check mark over before it reports the choice; the mark belongs to the popup
    // and the handler must see it as the user saw it.
    connect(this, &QAction::triggered, this, [this](bool checkedNow) {
        setChecked(!checkedNow);
        Click(this);
    });
}

void THighlightMenuItem::Click(QObject *sender)
{
    if (FHighlight)
        FHighlight->MenuItemClick(sender);
}
