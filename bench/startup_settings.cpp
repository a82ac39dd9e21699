// The program's own start, as app/main.cpp runs it, up to the moment the main window is
// painted with the look each of the six highlights shows prepared and their menus in the menu bar.
#include "Application.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "BoardPhotograph.h"
#include "Fonts.h"
#include "ReadyReport.h"
#include "template.h"

#include <QMenuBar>

#include <algorithm>
#include <optional>

namespace {

bool hasMenu(const QMenuBar &menuBar, const QString &caption)
{
    const QList<QAction *> items = menuBar.actions();
    return std::any_of(items.begin(), items.end(),
                       [&](const QAction *item) { return item->menu() && item->text() == caption; });
}

} // namespace

int main(int argc, char **argv)
{
    StartupPhaseLog::install();
    startLoadingFontConfiguration();
    startDecodingBoardPhotograph(TMainForm::photographSize());
    std::optional<StartupPhase> phase(std::in_place, "application object and platform");
    Application application(argc, argv);
    Application::setApplicationName(QStringLiteral("Settings"));
    phase.reset();
    installFontSubstitutes();

    phase.emplace("building the main window");
    TMainForm MainForm;
    phase.reset();
    const QList<TBoardHighlight *> highlights = MainForm.BoardImage1->findChildren<TBoardHighlight *>();
    ReadyReport ready([&] {
        return !highlights.isEmpty() && std::all_of(highlights.begin(), highlights.end(), [&](const TBoardHighlight *highlight) {
            return !highlight->currentLook().isNull()
                   && hasMenu(*MainForm.menuBar(), highlightTypeFacts(highlight->highlightType()).menuCaption);
        });
    });
    MainForm.show();
    ready.watch(&MainForm);
    Application::exec();
    return 0;
}
