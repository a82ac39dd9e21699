// Times whole processes from start to exit, interleaving a program with its baseline, and
// prints the medians and their ratio.
// Usage: bench_startup PROGRAM BASELINE [RUNS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double runOnce(const QString &program)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: bench_startup PROGRAM BASELINE [RUNS]\n");
        return 2;
    }
    const int runs = arguments.size() > 3 ? arguments[3].toInt() : 21;
    std::vector<double> program, baseline;
    runOnce(arguments[1]); // warm the file cache for both
    runOnce(arguments[2]);
    for (int i = 0; i < runs; ++i) {
        program.push_back(runOnce(arguments[1]));
        baseline.push_back(runOnce(arguments[2]));
    }
    const double p = median(program), b = median(baseline);
    std::printf("start to first paint (%s, median of %d): settings %.1f ms, bare window %.1f ms, ratio %.2f\n",
                qgetenv("QT_QPA_PLATFORM").constData(), runs, p, b, p / b);
    return 0;
}
