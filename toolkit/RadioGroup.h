#pragma once
// A captioned group of radio buttons in one column, at most one of them selected. Every change
// of the selected item is reported, whether the user or the program made it.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    // -1 while no item is selected, as at first.
    int itemIndex() const { return FItemIndex; }
    // An index outside the items selects none.
    void setItemIndex(int index);

    // The items' texts, in order.
    QStringList items() const;

signals:
    // The selected item changed, through the user or setItemIndex(). Choosing the selected
    // item again reports nothing.
    void indexChanged();

private:
    void noteCheckedButton();
    int checkedButtonIndex() const;

    QButtonGroup *FButtons;
    int FItemIndex = -1;
};
