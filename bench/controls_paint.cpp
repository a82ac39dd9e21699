// Painting the drawn setting controls at the board's sizes: one mode jumper (18 x 41, otLeft)
// and the position switch (41 x 41, otRight, 2 switches), each against rendering an empty
// widget of the same size through the same call, interleaved, medians and ratio.
#include "DipSwitch.h"
#include "Fonts.h"
#include "ThreeJumper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    const double p = median(painted), b = median(baseline);
    std::printf("paint %s (median of %d x %d): %.2f us, empty widget %.2f us, ratio %.2f (goal <= 30 us)\n",
                name, Batches, PaintsPerBatch, p, b, p / b);
}

} // namespace

int main(int argc, char **argv)
{
    installFontSubstitutes();
    QApplication app(argc, argv);

    TThreeJumper jumper;
    jumper.resize(18, 41);
    jumper.setOrientation(otLeft);
    jumper.setAllowOpen(false);
    jumper.setJumperState(jsRight);
    compare("board jumper 18 x 41 otLeft", jumper);

    TDipSwitch dips;
    dips.resize(41, 41);
    dips.setOrientation(otRight);
    dips.setNumSwitches(2);
    dips.setValue(3);
    compare("board DIP switch 41 x 41 otRight, 2 switches", dips);
    return 0;
}
