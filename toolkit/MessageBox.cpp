/*
 * Shows modal message boxes, or hands the request to an installed answerer without making a box.
 * ask() and about() test for the answerer first and otherwise share show(), which sets the default
 * button, the modality and the stay-on-top flag. showError() goes through ask(), so an answerer
 * receives errors too.
 */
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
    return show(box, request);
}

void MessageBox::about(const QString &caption, const QString &text)
{
    const MessageBoxRequest request{.icon = QMessageBox::Information,
                                    .caption = caption,
                                    .text = text,
                                    .buttons = QMessageBox::Ok,
                                    .defaultButton = QMessageBox::Ok};
    if (answerer()) {
        answerer()(request);
        return;
    }
    QMessageBox box(request.icon, request.caption, request.text, request.buttons);
    box.setTextFormat(Qt::RichText);
    // Without a window icon the box keeps its Information icon; a larger icon is brought down to
    // fit 64 by 64.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    show(box, request);
}

void MessageBox::showError(const QString &message)
{
    ask({.icon = QMessageBox::Critical,
         .caption = QApplication::applicationDisplayName(),
         .text = message,
         .buttons = QMessageBox::Ok,
         .defaultButton = QMessageBox::Ok});
}

QMessageBox::StandardButton MessageBox::show(QMessageBox &box, const MessageBoxRequest &request)
{
    box.setDefaultButton(request.defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // exec() gives the clicked button as an int, and these boxes hold standard buttons only, so
    // the cast fits.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::setAnswerer(Answerer replacement)
{
    answerer() = std::move(replacement);
}
