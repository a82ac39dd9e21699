// The board rules as the user meets them: CPU time per action, from the user's click or press
// to the affected controls repainted, with the three popups that hold the controls open. A mode
// change (a click on a radio button), a mode-jumper click and a press on the DIP switch.
#include "Application.h"
#include "BoardHighlight.h"
#include "DipSwitch.h"
#include "Fonts.h"
#include "ThreeJumper.h"
#include "UserActions.h"
#include "template.h"

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Batches = 31;
constexpr int ActionsPerBatch = 200;

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The action, then the repaint it asked for.
void report(const char *name, const std::function<void(int)> &action)
{
    std::vector<double> perAction;
    for (int batch = 0; batch < Batches; ++batch) {
        const double start = cpuMilliseconds();
        for (int i = 0; i < ActionsPerBatch; ++i) {
            action(i);
            QCoreApplication::processEvents();
        }
        perAction.push_back((cpuMilliseconds() - start) / ActionsPerBatch);
    }
    std::printf("%s, repaint included (CPU, median of %d x %d): %.3f ms (goal <= 0.5 ms)\n", name, Batches,
                ActionsPerBatch, median(perAction));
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
    report("mode change between 2-wire RS-485 and RS-422 (radio button click)",
           [&form](int i) { clickItem(*form.ModeRadios, i % 2 == 0 ? 2 : 1); });
    // Each click on jumper 0 switches between RS-232 and RS-422.
    report("mode jumper click", [&form](int) { QTest::mouseClick(form.ModeJumperA0, Qt::LeftButton); });
    report("DIP switch press", [&form](int) { QTest::mousePress(form.PositionDips, Qt::LeftButton); });
    return 0;
}
