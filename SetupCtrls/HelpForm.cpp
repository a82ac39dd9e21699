/*
 * Builds a help dialog once, in its constructor: controls at fixed coordinates, then a fit of the
 * client area to them, then anchors, then growth by screen size. Escape is turned into a click on
 * Start, which hides the dialog and sends a tour event to the first board in the owner's client
 * area. The close box takes a separate path that sends no event.
 */
#include "HelpForm.h"

#include "Anchors.h"
#include "AutoFit.h"
#include "BoardImage.h"
#include "ClientArea.h"
#include "RtfReader.h"
#include "StartTourEvent.h"
#include "SupportWindow.h"
#include "WindowGeometry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QColor HelpBackground(0xDD, 0xDD, 0xDD);
} // namespace

THelpForm::THelpForm(QWidget *owner, const QByteArray &helpText)
    : QDialog(owner)
{
    initSupportWindow(*this, u"HelpForm"_s, u"Instructions for Settings utility"_s);
    // The controls must exist before the fit, which measures and anchors them through the member
    // pointers.
    buildControls(helpText);
    fitToControls();
}

void THelpForm::buildControls(const QByteArray &helpText)
{
    StartButton = new QPushButton(u"Start"_s, this);
    StartButton->setObjectName(u"StartButton"_s);
    StartButton->setGeometry(0, 105, 173, 25);
    StartButton->setDefault(true);
    connect(StartButton, &QPushButton::clicked, this, &THelpForm::StartButtonClick);

    HelpRich = new QTextEdit(this);
    HelpRich->setObjectName(u"HelpRich"_s);
    HelpRich->setGeometry(0, 24, 305, 73);
    HelpRich->setReadOnly(true);
    HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Works on a copy of the palette, so that only the Base colour behind the text changes.
    QPalette palette = HelpRich->palette();
    palette.setColor(QPalette::Base, HelpBackground);
    HelpRich->setPalette(palette);
    readRtf(helpText, *HelpRich->document());
    HelpRich->moveCursor(QTextCursor::Start); // the reader leaves the cursor, and the view, at the end
    QWidget::setTabOrder(StartButton, HelpRich);

    HelpLabel = new QLabel(u"How to use this program"_s, this);
    HelpLabel->setObjectName(u"HelpLabel"_s);
    HelpLabel->setTextFormat(Qt::PlainText);
    HelpLabel->setFont(boldFont(u"Verdana"_s, 12));
    HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Needs the width of HelpRich and the metrics of the label's own font, so both are set before
    // this.
    HelpLabel->setGeometry(0, 0, HelpRich->width(), HelpLabel->fontMetrics().height());
}

// Fitted to the controls with 8 pixels more below, the Start button centred, then grown with
// the primary screen.
void THelpForm::fitToControls()
{
    fitClientToChildren(this);
    WindowGeometry &geometry = WindowGeometry::of(*this);
    geometry.setClientSize({width(), height() + 8});
    setAnchors(HelpLabel, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right);
    setAnchors(HelpRich, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom);
    // Centred at the fitted width, before the window grows: at a width of 305, x is (305 - 173) /
    // 2 = 66.
    StartButton->move((width() - StartButton->width()) / 2, StartButton->y());
    setAnchors(StartButton, Anchor::Bottom);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        geometry.setClientSize(ScaledToScreen(size(), screen->geometry().size()));
}

void THelpForm::StartButtonClick()
{
    // Hiding comes before the owner is looked up, so a dialog without an owner still goes away.
    hide();
    QWidget *form = parentWidget();
    if (!form)
        return;
    // The main window's laid-out controls live in its client area.
    for (QObject *child : clientAreaOf(*form)->children()) {
        // The return after the first match keeps a second board from getting the event.
        if (auto *board = qobject_cast<TBoardImage *>(child)) {
            // sendEvent() delivers before it returns and takes no ownership, so the event can live
            // on the stack.
            TStartTourEvent message(0);
            QCoreApplication::sendEvent(board, &message);
            return;
        }
    }
}

QSize THelpForm::ScaledToScreen(QSize clientSize, QSize screenSize)
{
    // The divisors are floating point to keep the fraction. A 1024 x 768 screen gives min(1.707,
    // 1.28) = 1.28, so a client width of 305 becomes 390.4 and then 390.
    const double scale = std::max(1.0, std::min(screenSize.height() / 450.0, screenSize.width() / 800.0));
    // nearbyint rounds halves to the even neighbour.
    return {static_cast<int>(std::nearbyint(clientSize.width() * scale)),
            static_cast<int>(std::nearbyint(clientSize.height() * scale))};
}

void THelpForm::reject()
{
    // The base reject() is not called; the click handler does the hiding.
    StartButton->click();
}

void THelpForm::closeEvent(QCloseEvent *event)
{
    // QDialog::closeEvent() would call reject(), which clicks Start and begins the tour; accepting
    // the event directly avoids that.
    event->accept();
}
