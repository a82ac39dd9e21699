// The setup supporter's heading over the board and its help window, shown by the first timer
// tick and from the Help menu.
#include "SetupSupporter.h"

#include "Anchors.h"
#include "ClientArea.h"
#include "HelpForm.h"
#include "HelpText.h"
#include "SupportWindow.h"
#include "WindowGeometry.h"

#include <QLabel>

using namespace Qt::StringLiterals;

void TSetupSupporter::BuildHeading()
{
    QWidget *clientArea = clientAreaOf(*FOwner);
    FHeaderLabel = new QLabel(clientArea);
    FHeaderLabel->setObjectName(u"HeaderLabel"_s);
    FHeaderLabel->setTextFormat(Qt::PlainText); // the card name shows as written
    FHeaderLabel->setFont(boldFont(u"Tahoma"_s, 18));
    QPalette palette = FHeaderLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    FHeaderLabel->setPalette(palette);
    FHeaderLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FHeaderLabel->setGeometry(0, 0, clientArea->width(), FHeaderLabel->fontMetrics().height());
    setAnchors(FHeaderLabel, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right);
    FHeaderLabel->show();
}

void TSetupSupporter::BuildHelpForm(const QString &cardName)
{
    FHelpForm = new THelpForm(FOwner, MakeHelpText({.companyName = CompanyName,
                                                    .cardName = cardName,
                                                    .series = bSeries,
                                                    .multiPort = MultiPort,
                                                    .cardsListed = bool(OnGetCardString)}));
}

void TSetupSupporter::ShowHelp()
{
    if (!FHelpForm)
        return;
    if (!FHelpPlaced) {
        // Centred by outer sizes, which count the help window's frame once it is known.
        WindowGeometry::of(*FHelpForm).placeBy([owner = FOwner](QSize help) {
            const QRect main = owner->frameGeometry();
            return QPoint(std::max(0, (main.width() - help.width()) / 2 + main.left()),
                          std::max(0, (main.height() - help.height()) / 2 + main.top()));
        });
        FHelpPlaced = true;
    }
    WindowGeometry::bringToFront(*FHelpForm);
}
