#pragma once
// A main window like the program's for the setup supporter's tests: a "&File" menu with
// "&Exit", a board image whose First highlight has an option panel, and a supporter with the
// board's settings.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"

#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

// A main window with a board image whose First highlight has an option panel, and a supporter
// with the board's settings.
struct Program
{
    QMainWindow form;
    TBoardImage *image;
    TBoardHighlight *position;
    TSetupSupporter *supporter;

    Program()
        : image(new TBoardImage(new QWidget(&form)))
        , position(new TBoardHighlight(image))
        , supporter(new TSetupSupporter(&form))
    {
        form.setCentralWidget(image->parentWidget());
        form.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
        form.resize(800, 600);
        image->setAutoSize(false);
        image->setGeometry(195, 133, 400, 400);
        auto *panel = new TRadioPanel(form.centralWidget());
        panel->setGeometry(488, 488, 313, 97);
        position->setGeometry(46, 367, 42, 24);
        position->setTitle(QStringLiteral("Position"));
        position->setRadioPanel(panel);
        image->setFirst(position);
        supporter->CompanyName = QStringLiteral("TELVA");
        supporter->CardNameA = QStringLiteral("KX8-SER");
        supporter->CardNameB = QStringLiteral("KX8-SER/B");
        supporter->CallHow = QStringLiteral("between 8 am and 5 pm Pacific Time at 1-800-555-0142");
        supporter->MultiPort = true;
        supporter->bSeries = false;
    }

    bool start()
    {
        QCursor::setPos(1000, 10);
        supporter->InstallIdleHandler();
        form.show();
        return QTest::qWaitForWindowExposed(&form) && QTest::qWaitFor([&] { return supporter->helpForm(); });
    }
};


// The period the supporter's timer runs at, 0 while it is stopped. The configured interval is
// the program's own fact; a time measured on a busy machine is not.
inline int runningPeriod(const TSetupSupporter &supporter)
{
    const auto *timer = supporter.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    return timer && timer->isActive() ? timer->interval() : 0;
}
