#pragma once
// The installed-cards window: one line per card that the driver library counts, or
// "No Card Found".

#include "InfoForm.h"

class QPlainTextEdit;

class TPCIForm : public TInfoForm
{
    Q_OBJECT
public:
    using TInfoForm::TInfoForm;

    QPlainTextEdit *PCIMemo = nullptr;
};
