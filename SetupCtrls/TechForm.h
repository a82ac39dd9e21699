#pragma once
// The technical-support window: how to reach the maker.

#include "InfoForm.h"

class QPlainTextEdit;

class TTechForm : public TInfoForm
{
    Q_OBJECT
public:
    using TInfoForm::TInfoForm;

    QPlainTextEdit *TechMemo = nullptr;
};
