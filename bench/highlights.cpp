// The highlights: blending the looks of the board's six highlights against a plain copy of
// the same pixels, and the CPU time from the pointer entering a highlight to its popup shown,
// the first time (the popup is built) and again (it is only shown).
#include "Application.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "Fonts.h"
#include "PopupForm.h"
#include "RingBlend.h"
#include "template.h"

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename Work>
double cpuTime(Work &&work)
{
    const double start = cpuMilliseconds();
    work();
    return cpuMilliseconds() - start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Look
{
    QImage underneath;
    float strength;
    bool doubled;
};

// The 18 looks of the board's highlights, over what the photograph shows under each.
std::vector<Look> boardLooks(const TMainForm &form)
{
    std::vector<Look> looks;
    for (const TBoardHighlight *highlight : form.BoardImage1->findChildren<TBoardHighlight *>()) {
        const QImage underneath = form.BoardImage1->PaintedArea(highlight->geometry());
        looks.push_back({underneath, highlight->restStrength(), false});
        looks.push_back({underneath, highlight->brightStrength(), true});
        looks.push_back({underneath, highlight->litStrength(), false});
    }
    return looks;
}

void blendingAllLooks(const TMainForm &form)
{
    const std::vector<Look> looks = boardLooks(form);
    std::vector<double> blend, copy;
    for (int run = 0; run < 201; ++run) {
        blend.push_back(cpuTime([&] {
            for (const Look &look : looks) {
                QImage bitmap = look.underneath.copy();
                BlendRing(bitmap, bitmap.width() - 1, bitmap.height() - 1, look.strength, qRgb(255, 255, 0), look.doubled);
            }
        }));
        copy.push_back(cpuTime([&] {
            for (const Look &look : looks) {
                QImage bitmap = look.underneath.copy();
                bitmap.detach();
            }
        }));
    }
    const double b = median(blend), c = median(copy);
    std::printf("all %zu highlight looks (median of %zu): blend %.3f ms, plain copy %.3f ms, ratio %.1f\n", looks.size(),
                blend.size(), b, c, b / c);
}

void showingPopups()
{
    std::vector<double> firstBuild, reshow;
    for (int form = 0; form < 15; ++form) {
        TMainForm MainForm;
        MainForm.show();
        if (!QTest::qWaitForWindowExposed(&MainForm))
            return;
        TBoardHighlight *highlight = MainForm.ModeHighlight;
        firstBuild.push_back(cpuTime([&] { highlight->MouseEnter(0); }));
        for (int again = 0; again < 10; ++again) {
            highlight->popup()->close();
            QCoreApplication::processEvents();
            reshow.push_back(cpuTime([&] { highlight->MouseEnter(0); }));
        }
    }
    std::printf("pointer enter to popup shown (CPU, median): first build %.3f ms (%zu), shown again %.3f ms (%zu)\n",
                median(firstBuild), firstBuild.size(), median(reshow), reshow.size());
}

} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    installFontSubstitutes();
    {
        TMainForm form;
        blendingAllLooks(form);
    }
    showingPopups();
    return 0;
}
