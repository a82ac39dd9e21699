#pragma once
// A pick-only drop-down list. The program sets its selection quietly; only the user's own
// choice of an item is reported.

#include <QComboBox>
#include <QStringList>

class ChoiceList : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoiceList(QWidget *parent = nullptr);

    // The selection is currentIndex(), -1 when no item is selected. setCurrentIndex() never
    // emits changed(); an index the list lacks leaves no item selected.

    QStringList items() const;
    // Replaces every item and leaves no item selected, without emitting changed().
    void setItems(const QStringList &items);

    // Height of each item in the opened list, in pixels.
    int itemHeight() const { return FItemHeight; }
    void setItemHeight(int height);

    void showPopup() override;

signals:
    // The user chose an item, also when it was the selected one already.
    void changed();

private:
    int FItemHeight;
    QAbstractItemDelegate *FItemHeightDelegate = nullptr;
};
