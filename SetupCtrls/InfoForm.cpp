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
