/*
 * Provides the common base of simple text windows: a dialog with a memo and a Close button. Escape
 * and the close box are led to that button, and its click is handed to the callback given at
 * construction, so every way of closing ends in one place.
 */
#include "InfoForm.h"

#include "Anchors.h"
#include "AutoFit.h"
#include "SupportWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TInfoForm::TInfoForm(QWidget *owner, const QString &name, const QString &caption, TCloseHandler onClose)
    : QDialog(owner)
    , FOnClose(std::move(onClose))
{
    initSupportWindow(*this, name, caption);
}

QPlainTextEdit *TInfoForm::addMemoAndClose(const QString &memoName, int closeLeft)
{
    CloseButton = new QPushButton(u"Close"_s, this);
    CloseButton->setObjectName(u"CloseButton"_s);
    CloseButton->setGeometry({QPoint(closeLeft, 105), CloseButtonSize});
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw. Nothing is hidden here; that is left to the
        // handler.
        if (FOnClose)
            FOnClose(CloseButton);
    });
    // A child added to a window already on screen stays hidden until it is shown explicitly.
    CloseButton->show();

    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(memoName);
    // Ends at y = 8 + 89 = 97, 8 pixels above the button.
    memo->setGeometry(8, 8, 305, 89);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->show();
    QWidget::setTabOrder(CloseButton, memo);

    fitClientToChildren(this);
    setAnchors(memo, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom);
    return memo;
}

// QDialog's own closeEvent() comes through here as well as Escape. Until addMemoAndClose() has run
// there is no button, and the call does nothing.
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
