#pragma once
// What a user does to the toolkit's choice lists and radio groups, for tests that must go the
// user's way so that the controls report it as the user's doing.

#include "ChoiceList.h"
#include "RadioGroup.h"

#include <QAbstractItemView>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

// Opens the list and clicks item index in it. False when the list is hidden, as a user cannot
// reach it then, or when the click did not close the opened list.
[[nodiscard]] inline bool pickItem(ChoiceList &list, int index)
{
    if (!list.isVisible())
        return false;
    list.showPopup();
    QAbstractItemView *view = list.view();
    const QRect item = view->visualRect(view->model()->index(index, 0)) & view->viewport()->rect();
    if (item.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return !view->isVisible();
}

[[nodiscard]] inline bool pickItem(ChoiceList &list, const QString &text)
{
    return pickItem(list, list.findText(text));
}

inline QRadioButton *radioButton(RadioGroup &group, int index)
{
    return group.findChildren<QRadioButton *>().value(index);
}

// A left click on the middle of the item's circle and text, where the button takes clicks.
inline void clickItem(RadioGroup &group, int index)
{
    QRadioButton *button = radioButton(group, index);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect clickable = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, clickable.center());
}
