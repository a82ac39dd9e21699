#include "ChoiceList.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// Draws the opened list's items as plain list rows of the list's item height.
class ItemHeightDelegate : public QStyledItemDelegate
{
public:
    explicit ItemHeightDelegate(ChoiceList *list)
        : QStyledItemDelegate(list)
        , FList(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FList->itemHeight()};
    }

private:
    const ChoiceList *FList;
};

} // namespace

ChoiceList::ChoiceList(QWidget *parent)
    : QComboBox(parent)
    , FItemHeight(fontMetrics().height())
{
    // activated() comes only from the user: a pick in the opened list, a key or the wheel.
    connect(this, &QComboBox::activated, this, &ChoiceList::changed);
}

QStringList ChoiceList::items() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << itemText(i);
    return result;
}

void ChoiceList::setItems(const QStringList &items)
{
    // Adding items to an empty list selects the first one; the list is meant to end with none.
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    setCurrentIndex(-1);
}

void ChoiceList::setItemHeight(int height)
{
    if (FItemHeight == height)
        return;
    FItemHeight = height;
    // The opened list measures its rows again only when told that their sizes changed.
    if (FItemHeightDelegate)
        view()->doItemsLayout();
}

void ChoiceList::showPopup()
{
    // The opened list and its rows are made at the first opening: a list that is never opened
    // costs no view.
    if (!FItemHeightDelegate) {
        FItemHeightDelegate = new ItemHeightDelegate(this);
        setItemDelegate(FItemHeightDelegate);
    }
    QComboBox::showPopup();
}
