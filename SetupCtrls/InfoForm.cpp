#include "InfoForm.h"

#include <QPushButton>

TInfoForm::TInfoForm(QWidget *owner)
    : QDialog(owner)
{
}

void TInfoForm::reject()
{
    if (CloseButton)
        CloseButton->click();
}
