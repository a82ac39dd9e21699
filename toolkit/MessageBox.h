#pragma once
// Application-modal message boxes and the standard report of an unhandled error. Tests
// replace the dialog with an answerer so that no box waits for a user.

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

struct MessageBoxRequest
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class MessageBox
{
public:
    using Answerer = std::function<QMessageBox::StandardButton(const MessageBoxRequest &)>;

    // Shows the box modal for the whole application, kept on top, and returns the answer.
    static QMessageBox::StandardButton ask(const MessageBoxRequest &request);
    // Tells about the program in rich text beside its icon, as QMessageBox::about does, modal
    // and kept on top as ask's boxes are; an answerer gets it as an Information request.
    static void about(const QString &caption, const QString &text);
    // The standard handler for an error nobody caught: show its message; the program goes on.
    static void showError(const QString &message);
    // An empty answerer restores the real dialog.
    static void setAnswerer(Answerer answerer);

private:
    static QMessageBox::StandardButton show(QMessageBox &box, const MessageBoxRequest &request);
};

// Runs work at one of the program's boundaries (an event handler, a timer tick) and reports
// any error it raises instead of letting it cross Qt's event loop.
template <typename Work>
void runGuarded(Work &&work)
{
    try {
        work();
    } catch (const std::exception &error) {
        MessageBox::showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        MessageBox::showError(QStringLiteral("Unknown error"));
    }
}
