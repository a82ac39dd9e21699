#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

// The buttons start this far from the left edge and end this far from the right one.
constexpr int ButtonsLeft = 8;
constexpr int ButtonsRightMargin = 2;
// Space kept under the last row for the frame.
constexpr int BottomMargin = 5;

} // namespace

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
    , FButtons(new QButtonGroup(this))
{
    for (int i = 0; i < items.size(); ++i)
        FButtons->addButton(new QRadioButton(items[i], this), i);
    connect(FButtons, &QButtonGroup::idToggled, this, &RadioGroup::noteCheckedButton);
    arrangeButtons();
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

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

// The rows share the height under the caption evenly; what the division leaves over is split
// above the first row and below the last.
void RadioGroup::arrangeButtons()
{
    const QList<QAbstractButton *> buttons = FButtons->buttons();
    if (buttons.isEmpty())
        return;
    const int captionHeight = fontMetrics().height();
    const int rowsHeight = height() - captionHeight - BottomMargin;
    const int rowHeight = rowsHeight / buttons.size();
    const int top = captionHeight + 1 + rowsHeight % buttons.size() / 2;
    const int width = this->width() - ButtonsLeft - ButtonsRightMargin;
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(ButtonsLeft, top + i * rowHeight, width, rowHeight);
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
