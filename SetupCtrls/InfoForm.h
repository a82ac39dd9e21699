#pragma once
// An information window of the setup supporter: text and a Close button, which Escape and the
// title bar's close box click too. Closing only hides the window.

#include <QDialog>

class QPushButton;

class TInfoForm : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoForm(QWidget *owner);

    QPushButton *CloseButton = nullptr;

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;
};
