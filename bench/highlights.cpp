// The highlights: blending the three looks of each of the board's six highlights, as the
// program does when each first shows, against a plain copy of the same pixels; and the CPU time
// from the pointer entering a highlight to its popup shown, the first time (the popup is
// built) and again (it is only shown), against one 60 Hz frame.
#include "Application.h"
#include "BenchTable.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "Fonts.h"
#include "PopupForm.h"
#include "RingBlend.h"
#include "template.h"

#include <QTest>

namespace {

constexpr double Frame = 1000.0 / 60;

struct Highlight
{
    QImage underneath;
    QRgb colour;
    float rest, bright, lit;
};

// The board's highlights, over what the photograph shows under each.
std::vector<Highlight> boardHighlights(const TMainForm &form)
{
    std::vector<Highlight> highlights;
    for (const TBoardHighlight *highlight : form.BoardImage1->findChildren<TBoardHighlight *>())
        highlights.push_back({form.BoardImage1->PaintedArea(highlight->geometry()), highlight->ringColor(),
                              highlight->restStrength(), highlight->brightStrength(), highlight->litStrength()});
    return highlights;
}

void blendingAllLooks(const TMainForm &form)
{
    const std::vector<Highlight> highlights = boardHighlights(form);
    QImage rest, bright, lit;
    const auto blendAll = [&] {
        for (const Highlight &h : highlights) {
            rest = BlendRingOnCopy(h.underneath, h.rest, h.colour, false);
            bright = BlendRingOnCopy(h.underneath, h.bright, h.colour, true);
            lit = BlendRingOnCopy(h.underneath, h.lit, h.colour, false);
        }
    };
    const auto copyAll = [&] {
        for (const Highlight &h : highlights) {
            rest = h.underneath.copy();
            bright = h.underneath.copy();
            lit = h.underneath.copy();
        }
    };
    for (int warm = 0; warm < 20; ++warm) {
        blendAll();
        copyAll();
    }
    std::vector<double> blend, copy;
    for (int run = 0; run < 201; ++run) {
        blend.push_back(bench::cpuTime(blendAll));
        copy.push_back(bench::cpuTime(copyAll));
    }
    const bench::Spread b = bench::spread(blend), c = bench::spread(copy);
    bench::rowAtMost(bench::format("all %zu highlight looks blended (CPU)", 3 * highlights.size()), b, "ms", 3,
                     bench::describe(c, "ms", 3) + " plain copy", c.median, 0.5);
}

void showingPopups()
{
    std::vector<double> firstBuild, reshow;
    for (int form = 0; form < 21; ++form) {
        TMainForm MainForm;
        MainForm.show();
        if (!QTest::qWaitForWindowExposed(&MainForm))
            return;
        TBoardHighlight *highlight = MainForm.ModeHighlight;
        const double first = bench::cpuTime([&] { highlight->MouseEnter(0); });
        if (form > 0) // the first form warms up
            firstBuild.push_back(first);
        for (int again = 0; again < 10; ++again) {
            highlight->popup()->close();
            QCoreApplication::processEvents();
            reshow.push_back(bench::cpuTime([&] { highlight->MouseEnter(0); }));
        }
    }
    const std::string frame = bench::format("%.1f ms (one 60 Hz frame)", Frame);
    bench::rowAtMost("pointer enter → popup shown, first build (CPU)", bench::spread(firstBuild), "ms", 3, frame,
                     Frame, 3.0);
    bench::rowAtMost("pointer enter → popup shown again (CPU)", bench::spread(reshow), "ms", 3, frame, Frame, 0.3);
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
