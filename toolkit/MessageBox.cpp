#include "MessageBox.h"

#include <QApplication>

namespace {
MessageBox::Answerer &answerer()
{
    static MessageBox::Answerer instance;
    return instance;
}
} // namespace

QMessageBox::StandardButton MessageBox::ask(const MessageBoxRequest &request)
{
    if (answerer())
        return answerer()(request);
    QMessageBox box(request.icon, request.caption, request.text, request.buttons);
    box.setDefaultButton(request.defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::showError(const QString &message)
{
    ask({.icon = QMessageBox::Critical,
         .caption = QApplication::applicationDisplayName(),
         .text = message,
         .buttons = QMessageBox::Ok,
         .defaultButton = QMessageBox::Ok});
}

void MessageBox::setAnswerer(Answerer replacement)
{
    answerer() = std::move(replacement);
}
