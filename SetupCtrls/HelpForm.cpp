#include "HelpForm.h"

#include "BoardImage.h"
#include "StartTourEvent.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTextEdit>

THelpForm::THelpForm(QWidget *owner)
    : QDialog(owner)
{
}

void THelpForm::StartButtonClick()
{
    hide();
    QWidget *form = parentWidget();
    if (!form)
        return;
    // The main window's laid-out controls live in its client area.
    const auto *mainWindow = qobject_cast<const QMainWindow *>(form);
    const QWidget *clientArea = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : form;
    for (QObject *child : clientArea->children()) {
        if (auto *board = qobject_cast<TBoardImage *>(child)) {
            TStartTourEvent message(0);
            QCoreApplication::sendEvent(board, &message);
            return;
        }
    }
}

void THelpForm::reject()
{
    StartButton->click();
}

void THelpForm::closeEvent(QCloseEvent *event)
{
    event->accept();
}
