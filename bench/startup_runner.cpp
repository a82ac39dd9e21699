// Starts a program and its baseline as whole processes, interleaved, and reports how long each
// took from its start until it was ready (see ReadyReport.h) and its peak resident memory by
// then. With --callgrind RUNS it also counts the instructions of each up to that moment under
// callgrind, with address-space randomisation off and a fixed hash seed, which makes the counts
// repeatable.
// Usage: bench_startup [--runs N] [--callgrind RUNS] LABEL PROGRAM BASELINE
#include "BenchTable.h"
#include "Callgrind.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace {

struct Sample
{
    double milliseconds;
    double mebibytes;
    double cpuMilliseconds;
};

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_startup: %s\n", qPrintable(what));
    std::exit(1);
}

QString readyLine(QProcess &process, const QString &program)
{
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + QStringLiteral(" did not report ready: ") + QString::fromLocal8Bit(process.readAllStandardError()));
    const QString line = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    if (!line.startsWith(QLatin1String("ready ")))
        fail(program + QStringLiteral(" wrote no ready line"));
    return line;
}

Sample runOnce(const QString &program)
{
    QProcess process;
    const double start = bench::wallMilliseconds();
    process.start(program, {});
    const QStringList fields = readyLine(process, program).split(QLatin1Char(' '));
    if (fields.size() != 4)
        fail(program + QStringLiteral(" wrote a malformed ready line"));
    return {fields[1].toDouble() / 1e6 - start, fields[2].toDouble() / 1024, fields[3].toDouble() / 1e3};
}

double instructions(const QString &program)
{
    QByteArray output;
    const std::optional<double> count = bench::callgrindInstructions(program, {}, {}, &output);
    if (!count || !output.startsWith("ready "))
        fail(program + QStringLiteral(" did not report ready under callgrind"));
    return *count;
}

std::string ratioText(double ours, double baseline)
{
    return bench::format("%.3f", ours / baseline);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    int runs = 21;
    int callgrindRuns = 0;
    while (arguments.size() > 1 && arguments.front().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        const int value = arguments.takeFirst().toInt();
        if (option == QLatin1String("--runs"))
            runs = value;
        else if (option == QLatin1String("--callgrind"))
            callgrindRuns = value;
        else
            fail(QStringLiteral("unknown option ") + option);
    }
    if (arguments.size() != 3 || runs < 1) {
        std::fprintf(stderr, "usage: bench_startup [--runs N] [--callgrind RUNS] LABEL PROGRAM BASELINE\n");
        return 2;
    }
    const std::string label = arguments[0].toStdString();
    const QString program = arguments[1], baseline = arguments[2];

    runOnce(program); // warm-up: the file cache, the font cache
    runOnce(baseline);
    std::vector<double> programTime, baselineTime, programMemory, baselineMemory, programCpu, baselineCpu;
    for (int i = 0; i < runs; ++i) {
        const Sample ours = runOnce(program);
        const Sample bare = runOnce(baseline);
        programTime.push_back(ours.milliseconds);
        programMemory.push_back(ours.mebibytes);
        programCpu.push_back(ours.cpuMilliseconds);
        baselineTime.push_back(bare.milliseconds);
        baselineMemory.push_back(bare.mebibytes);
        baselineCpu.push_back(bare.cpuMilliseconds);
    }
    const bench::Spread time = bench::spread(programTime), bareTime = bench::spread(baselineTime);
    bench::row("start → main window ready, wall time (" + label + ")", bench::describe(time, "ms", 1),
               bench::describe(bareTime, "ms", 1), ratioText(time.median, bareTime.median), "≤ 1.20×",
               time.median <= 1.20 * bareTime.median);
    // The process's own CPU time, all its threads: what other processes on the machine do
    // counts far less here than in wall time.
    const bench::Spread cpu = bench::spread(programCpu), bareCpu = bench::spread(baselineCpu);
    bench::row("start → main window ready, CPU time (" + label + ")", bench::describe(cpu, "ms", 1),
               bench::describe(bareCpu, "ms", 1), ratioText(cpu.median, bareCpu.median), "≤ 1.20×",
               cpu.median <= 1.20 * bareCpu.median);
    const bench::Spread memory = bench::spread(programMemory), bareMemory = bench::spread(baselineMemory);
    const double extra = memory.median - bareMemory.median;
    bench::row("peak resident memory at ready (" + label + ")", bench::describe(memory, "MiB", 1),
               bench::describe(bareMemory, "MiB", 1), bench::format("%+.1f MiB", extra), "≤ +4 MiB", extra <= 4.0);

    if (callgrindRuns > 0) {
        std::vector<double> programCount, baselineCount;
        for (int i = 0; i < callgrindRuns; ++i) {
            programCount.push_back(instructions(program) / 1e6);
            baselineCount.push_back(instructions(baseline) / 1e6);
        }
        const bench::Spread count = bench::spread(programCount), bareCount = bench::spread(baselineCount);
        bench::row("start → main window ready, instructions (" + label + ", callgrind)",
                   bench::describe(count, "M", 2), bench::describe(bareCount, "M", 2),
                   ratioText(count.median, bareCount.median), "≤ 1.20×", count.median <= 1.20 * bareCount.median);
    }
    return 0;
}
