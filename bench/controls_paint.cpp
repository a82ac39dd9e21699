// Painting the drawn setting controls at the board's sizes: one mode jumper (18 x 41, otLeft)
// and the position switch (41 x 41, otRight, 2 switches), each against rendering an empty
// widget of the same size through the same call, interleaved batches, medians and ratio.
#include "BenchTable.h"
#include "DipSwitch.h"
#include "Fonts.h"
#include "ThreeJumper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

namespace {

constexpr int Batches = 41;
constexpr int PaintsPerBatch = 500;

// Microseconds per render of the widget into the image, over one batch.
double microsecondsPerPaint(QWidget &widget, QImage &image)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < PaintsPerBatch; ++i)
        widget.render(&image);
    return static_cast<double>(timer.nsecsElapsed()) / 1e3 / PaintsPerBatch;
}

void compare(const char *name, QWidget &control)
{
    QWidget empty;
    empty.resize(control.size());
    QImage image(control.size(), QImage::Format_RGB32);
    microsecondsPerPaint(control, image); // warm the glyph cache and the bitmaps
    microsecondsPerPaint(empty, image);

    std::vector<double> painted, baseline;
    for (int batch = 0; batch < Batches; ++batch) {
        painted.push_back(microsecondsPerPaint(control, image));
        baseline.push_back(microsecondsPerPaint(empty, image));
    }
    const bench::Spread p = bench::spread(painted), b = bench::spread(baseline);
    bench::rowAtMost(bench::format("paint of %s (per paint, %d in a batch)", name, PaintsPerBatch), p, "µs", 2,
                     bench::describe(b, "µs", 2) + " empty widget", b.median, 30);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();

    TThreeJumper jumper;
    jumper.resize(18, 41);
    jumper.setOrientation(otLeft);
    jumper.setAllowOpen(false);
    jumper.setJumperState(jsRight);
    compare("one board jumper, 18 × 41", jumper);

    TDipSwitch dips;
    dips.resize(41, 41);
    dips.setOrientation(otRight);
    dips.setNumSwitches(2);
    dips.setValue(3);
    compare("the DIP switch, 41 × 41, 2 switches", dips);
    return 0;
}
