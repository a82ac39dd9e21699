// The setup supporter's technical-support window, shown from the Help menu.
#include "SetupSupporter.h"

#include "HelpText.h"
#include "TechForm.h"
#include "WindowGeometry.h"

void TSetupSupporter::BuildTechForm()
{
    FTechForm = new TTechForm(FOwner, MakeTechSupportText(CompanyName, CallHow),
                              [this](QObject *sender) { CloseButtonClick(sender); });
}

void TSetupSupporter::ShowTechSupport()
{
    if (FTechForm)
        WindowGeometry::bringToFront(*FTechForm);
}
