// The board rules as the user meets them: CPU time per action, from the user's click or press
// to the affected controls repainted, with the three popups that hold the controls open. A mode
// change (a click on a radio button), a mode-jumper click and a press on the DIP switch.
#include "Application.h"
#include "BenchTable.h"
#include "BoardHighlight.h"
#include "DipSwitch.h"
#include "Fonts.h"
#include "ThreeJumper.h"
#include "UserActions.h"
#include "template.h"

#include <QTest>
#include <functional>

namespace {

constexpr int Batches = 31;
constexpr int ActionsPerBatch = 200;

constexpr double Frame = 1000.0 / 60;

// The action, then the repaint it asked for.
void report(const char *name, const std::function<void(int)> &action)
{
    const auto batch = [&] {
        for (int i = 0; i < ActionsPerBatch; ++i) {
            action(i);
            QCoreApplication::processEvents();
        }
    };
    batch(); // warm-up
    std::vector<double> perAction;
    for (int run = 0; run < Batches; ++run)
        perAction.push_back(bench::cpuTime(batch) / ActionsPerBatch);
    bench::rowAtMost(bench::format("%s, repaint included (CPU per action, %d in a batch)", name, ActionsPerBatch),
                     bench::spread(perAction), "ms", 3, bench::format("%.1f ms (one 60 Hz frame)", Frame), Frame, 0.5);
}

} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    installFontSubstitutes();
    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    for (TBoardHighlight *highlight : {form.ModeHighlight, form.LoadHighlight0, form.PositionHighlight}) {
        highlight->MouseEnter(0);
        highlight->Click();
    }
    QTest::qWait(50);

    // 2-wire and RS-422 differ in five of the eight mode jumpers and in the termination list.
    report("mode change, 2-wire RS-485 ↔ RS-422 (radio button click)",
           [&form](int i) { clickItem(*form.ModeRadios, i % 2 == 0 ? 2 : 1); });
    // Each click on jumper 0 switches between RS-232 and RS-422.
    report("mode jumper click", [&form](int) { QTest::mouseClick(form.ModeJumperA0, Qt::LeftButton); });
    report("DIP switch press", [&form](int) { QTest::mousePress(form.PositionDips, Qt::LeftButton); });
    return 0;
}
