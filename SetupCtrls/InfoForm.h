#pragma once
// An information window of the setup supporter: text and a Close button, which Escape and the
// title bar's close box click too. Closing only hides the window.

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

class TInfoForm : public QDialog
{
    Q_OBJECT
public:
    // Told of a click on the Close button, with the button as sender.
    using TCloseHandler = std::function<void(QObject *sender)>;

    TInfoForm(QWidget *owner, const QString &name, const QString &caption, TCloseHandler onClose);

    QPushButton *CloseButton = nullptr;

protected:
    static constexpr QSize CloseButtonSize{73, 25};

    // The window's content: a read-only memo and, under it, the Close button (first in the tab
    // order) at closeLeft, the client area fitted to them and the memo anchored on all sides.
    QPlainTextEdit *addMemoAndClose(const QString &memoName, int closeLeft);

    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    TCloseHandler FOnClose;
};
