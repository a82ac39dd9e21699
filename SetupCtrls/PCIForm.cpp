/*
 * Builds a window with a memo and a Close button, then fills the memo through ListCards, which
 * passes each line found to the memo and falls back to a fixed text.
 */
#include "PCIForm.h"

#include "Anchors.h"
#include "CardSearch.h"
#include "SupportWindow.h"
#include "WindowGeometry.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
constexpr QSize NewWindowSize(320, 240);
} // namespace

TPCIForm::TPCIForm(QWidget *owner, const QString &cardName, TCloseHandler onClose)
    : TInfoForm(owner, u"PCIForm"_s, cardName + u" Cards installed"_s, std::move(onClose))
{
    WindowGeometry &geometry = WindowGeometry::of(*this);
    geometry.setOuterSize(NewWindowSize);
    show();
    // The button is placed for the new window's width and not centred again after the fit.
    PCIMemo = addMemoAndClose(u"PCIMemo"_s, (geometry.outerSize().width() - CloseButtonSize.width()) / 2);
    PCIMemo->setFont(boldFont(u"Tahoma"_s, 10));
    setAnchors(CloseButton, Anchor::Bottom);
}

bool TPCIForm::ListCards(int cards, const std::function<QString(int card)> &lineOf)
{
    const bool found = FindCards(cards, lineOf, [this](const QString &line) { PCIMemo->appendPlainText(line); });
    // This replaces whatever the memo held, while found lines are added below it, so a second
    // successful call keeps the lines of the first.
    if (!found)
        PCIMemo->setPlainText(u"No Card Found"_s);
    return found;
}
