#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The buttons stand this far in from the frame's left side.
constexpr int ButtonsIndent = 5;

} // namespace

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
    , FButtons(new QButtonGroup(this))
{
    // The rows share the height inside the frame evenly.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(ButtonsIndent, 0, 0, 0);
    column->setSpacing(0);
    // The group keeps the box it is given, whatever the buttons would like.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        column->addWidget(button);
        FButtons->addButton(button, i);
    }
    connect(FButtons, &QButtonGroup::idToggled, this, &RadioGroup::noteCheckedButton);
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = FButtons->button(index)) {
        button->setChecked(true);
        return;
    }
    QAbstractButton *checked = FButtons->checkedButton();
    if (!checked)
        return;
    // An exclusive group keeps one button checked: only a free group lets the last one go.
    FButtons->setExclusive(false);
    checked->setChecked(false);
    FButtons->setExclusive(true);
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (const QAbstractButton *button : FButtons->buttons())
        texts << button->text();
    return texts;
}

// Both the button that goes off and the one that comes on report a toggle; the selection has
// changed once, so it is reported once.
void RadioGroup::noteCheckedButton()
{
    const int index = checkedButtonIndex();
    if (index == FItemIndex)
        return;
    FItemIndex = index;
    emit indexChanged();
}

int RadioGroup::checkedButtonIndex() const
{
    const QList<QAbstractButton *> buttons = FButtons->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return -1;
}
