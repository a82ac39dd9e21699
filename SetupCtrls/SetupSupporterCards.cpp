// The setup supporter's installed-cards feature, for boards whose code tells each card's line:
// a File-menu command and a window listing the cards the driver library counts.
#include "SetupSupporter.h"

#include "PCIForm.h"
#include "TLVWDM.h"
#include "WindowGeometry.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

// The window lists the cards the driver library counts, when it is installed; returns whether
// any card was found.
bool TSetupSupporter::BuildCardList(const QString &cardName)
{
    AddDisplayPCICommand(cardName);
    FPCIForm = new TPCIForm(FOwner, cardName, [this](QObject *sender) { CloseButtonClick(sender); });
    TLVWDM::LoadDriverLibrary();
    const int cards = TLVWDM::DriverReady ? TLVWDM::GetNumCards() : 0;
    return FPCIForm->ListCards(cards, [this](int card) { return OnGetCardString(this, card); });
}

void TSetupSupporter::AddDisplayPCICommand(const QString &cardName)
{
    const auto *mainWindow = qobject_cast<const QMainWindow *>(FOwner);
    const auto *menuBar = mainWindow ? qobject_cast<const QMenuBar *>(mainWindow->menuWidget()) : nullptr;
    if (!menuBar)
        return;
    for (const QAction *item : menuBar->actions()) {
        if (item->text() != u"&File"_s || !item->menu())
            continue;
        QMenu *fileMenu = item->menu();
        auto *command = new QAction(u"Display "_s + cardName + u" Cards Installed"_s, fileMenu);
        command->setObjectName(u"DisplayPCI"_s);
        connect(command, &QAction::triggered, this, &TSetupSupporter::ShowPCIForm);
        fileMenu->insertAction(fileMenu->actions().value(0), command);
        return;
    }
}

void TSetupSupporter::ShowPCIForm()
{
    if (FPCIForm)
        WindowGeometry::bringToFront(*FPCIForm);
}
