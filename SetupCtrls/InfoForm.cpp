#include "InfoForm.h"

#include <QPushButton>

TInfoForm::TInfoForm(QWidget *owner)
    : QDialog(owner)
{
    // Assistive technology names the window by its caption.
    connect(this, &QWidget::windowTitleChanged, this, &QWidget::setAccessibleName);
}

void TInfoForm::reject()
{
    if (CloseButton)
        CloseButton->click();
}

// The window manager places the window where it places new windows; a dialog would centre
// itself over the main window.
void TInfoForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call)
}
