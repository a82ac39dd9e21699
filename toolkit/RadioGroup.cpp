#include "RadioGroup.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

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
        button->installEventFilter(this);
    }
    connect(FButtons, &QButtonGroup::idToggled, this, &RadioGroup::noteCheckedButton);
    moveTabStop();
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
    moveTabStop();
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

// Only the selected button, or the first while none is, takes the focus from Tab; the others
// take it from a click or an arrow key.
void RadioGroup::moveTabStop()
{
    const QList<QAbstractButton *> buttons = FButtons->buttons();
    const int stop = std::max(FItemIndex, 0);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || event->type() != QEvent::KeyPress || FButtons->id(button) < 0)
        return QGroupBox::eventFilter(watched, event);
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        chooseNext(button, -1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        chooseNext(button, +1);
        return true;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
}

// The next button that can take the focus, going round the group; a click chooses it, so the
// change is reported as the user's.
void RadioGroup::chooseNext(QAbstractButton *from, int step)
{
    const QList<QAbstractButton *> buttons = FButtons->buttons();
    const int count = int(buttons.size());
    const int start = FButtons->id(from);
    for (int offset = 1; offset <= count; ++offset) {
        QAbstractButton *next = buttons[((start + step * offset) % count + count) % count];
        if (!next->isEnabled() || !next->isVisibleTo(this))
            continue;
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!next->isChecked())
            next->click();
        return;
    }
}
