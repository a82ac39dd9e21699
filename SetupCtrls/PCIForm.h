#pragma once
// The installed-cards window: one line per card that the driver library counts, or
// "No Card Found".

#include "InfoForm.h"

class QPlainTextEdit;

class TPCIForm : public TInfoForm
{
    Q_OBJECT
public:
    // The window, captioned with the card name, shown at the size of a new window with its
    // memo and Close button fitted in.
    TPCIForm(QWidget *owner, const QString &cardName, TCloseHandler onClose);

    // Lists the line of each of the cards that has one, or "No Card Found". Returns whether
    // any card was found.
    bool ListCards(int cards, const std::function<QString(int card)> &lineOf);

    QPlainTextEdit *PCIMemo = nullptr;
};
