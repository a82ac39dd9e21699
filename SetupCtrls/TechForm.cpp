/*
 * Builds the support window on the shared information form, fills its memo and centres its Close
 * button.
 */
#include "TechForm.h"

#include "Anchors.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
constexpr int CloseLeft = 165;
} // namespace

TTechForm::TTechForm(QWidget *owner, const QString &text, TCloseHandler onClose)
    : TInfoForm(owner, u"TechForm"_s, u"Technical Support"_s, std::move(onClose))
{
    TechMemo = addMemoAndClose(u"TechMemo"_s, CloseLeft);
    TechMemo->setPlainText(text);
    // Replaces the starting place CloseLeft; the button exists only once addMemoAndClose has run.
    CloseButton->move((width() - CloseButton->width()) / 2, CloseButton->y());
    setAnchors(CloseButton, Anchor::Bottom);
}
