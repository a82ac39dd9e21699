#pragma once
// The help window: how to use the program, in rich text, and a Start button that hides the
// window and takes the first highlight of the board through the guided tour.

#include <QByteArray>
#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

class THelpForm : public QDialog
{
    Q_OBJECT
public:
    // The window with its label, the help text (an RTF document) and the Start button, sized to
    // its children and grown with the primary screen.
    THelpForm(QWidget *owner, const QByteArray &helpText);

    QTextEdit *HelpRich = nullptr;
    QLabel *HelpLabel = nullptr;
    QPushButton *StartButton = nullptr;

    void StartButtonClick();

    // The help grows with the screen so that it reads well on large screens: by the smaller of
    // the screen's height over 450 and its width over 800, never below 1, halves rounded to even.
    static QSize ScaledToScreen(QSize clientSize, QSize screenSize);

protected:
    // Escape acts as Start; the title bar's close box only hides the window.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls(const QByteArray &helpText);
    void fitToControls();
};
