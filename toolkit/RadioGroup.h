#pragma once
// A captioned group of radio buttons in one column, at most one of them selected. Every change
// of the selected item is reported, whether the user or the program made it.
//
// From the keyboard the group is one stop in the tab order: Tab lands on the selected button,
// or on the first while none is; the arrow keys move to the next or previous button, round
// from the last to the first, and choose it as a click does.

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteCheckedButton();
    int checkedButtonIndex() const;
    void moveTabStop();
    void chooseNext(QAbstractButton *from, int step);

    QButtonGroup *FButtons;
    int FItemIndex = -1;
};
