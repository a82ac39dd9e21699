#include "HelpForm.h"

#include "BoardImage.h"
#include "StartTourEvent.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>

THelpForm::THelpForm(QWidget *owner)
    : QDialog(owner)
{
    // Assistive technology names the window by its caption.
    connect(this, &QWidget::windowTitleChanged, this, &QWidget::setAccessibleName);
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

QSize THelpForm::ScaledToScreen(QSize clientSize, QSize screenSize)
{
    const double scale = std::max(1.0, std::min(screenSize.height() / 450.0, screenSize.width() / 800.0));
    // nearbyint rounds halves to the even neighbour.
    return {static_cast<int>(std::nearbyint(clientSize.width() * scale)),
            static_cast<int>(std::nearbyint(clientSize.height() * scale))};
}

void THelpForm::reject()
{
    StartButton->click();
}

void THelpForm::closeEvent(QCloseEvent *event)
{
    event->accept();
}
