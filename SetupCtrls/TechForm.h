#pragma once
// The technical-support window: how to reach the maker.

#include "InfoForm.h"

class QPlainTextEdit;

class TTechForm : public TInfoForm
{
    Q_OBJECT
public:
    // The window with the text in its memo and the Close button centred under it.
    TTechForm(QWidget *owner, const QString &text, TCloseHandler onClose);

    QPlainTextEdit *TechMemo = nullptr;
};
