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
#include <map>

namespace {

// The figures of one run, already converted from the units the program writes. Phases are keyed by
// the name the program reports, so names outside PhaseOrder are kept too.
struct Sample
{
    double milliseconds;
    double mebibytes;
    double cpuMilliseconds;
    std::map<QString, double> phaseMilliseconds;
};

// The phases in the order they come; a phase not listed here follows them.
const QStringList PhaseOrder{
    QStringLiteral("process start → main"),
    QStringLiteral("starting worker threads"),
    QStringLiteral("application object and platform"),
    QStringLiteral("font configuration (worker thread)"),
    QStringLiteral("fonts"),
    QStringLiteral("building the main window"),
    QStringLiteral("menus"),
    QStringLiteral("photograph decode and smoothing"),
    QStringLiteral("photograph decode and smoothing (worker thread)"),
    QStringLiteral("waiting for the photograph"),
    QStringLiteral("between phases"),
    QStringLiteral("first paint"),
    QStringLiteral("smoothing to the panel"),
    QStringLiteral("other threads"),
    QStringLiteral("highlight looks"),
    QStringLiteral("one-time set-up"),
};

// Ends the whole benchmark, so code after a failed check can rely on the check and no table is
// built from partial results.
[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_startup: %s\n", qPrintable(what));
    std::exit(1);
}

// The ready line first, then the phases' lines.
QStringList readyLines(QProcess &process, const QString &program)
{
    // The program has to exit by itself within two minutes. One that could not be started also
    // fails here, because waitForFinished then returns false. The exit code means something only
    // after a normal exit, so the status is tested first.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + QStringLiteral(" did not report ready: ") + QString::fromLocal8Bit(process.readAllStandardError()));
    // Splitting yields at least one element even for empty output, so front() is valid and a
    // silent program is caught by the next check.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    if (!lines.front().startsWith(QLatin1String("ready ")))
        fail(program + QStringLiteral(" wrote no ready line"));
    return lines;
}

// Runs the program once without arguments and turns its output into a Sample. The start time is
// taken before the process is launched, so the cost of creating the process is included.
Sample runOnce(const QString &program)
{
    QProcess process;
    const double start = bench::wallMilliseconds();
    process.start(program, {});
    const QStringList lines = readyLines(process, program);
    const QStringList fields = lines.front().split(QLatin1Char(' '));
    // The fields are the word "ready", the moment of readiness in nanoseconds, the peak memory in
    // KiB and the CPU time in microseconds.
    if (fields.size() != 4)
        fail(program + QStringLiteral(" wrote a malformed ready line"));
    // The ready moment is an absolute time, so it has to come from the same clock as start. With
    // start at 5000 ms, a reported 5250000000 becomes 250 ms; 51200 KiB becomes 50 MiB.
    Sample sample{fields[1].toDouble() / 1e6 - start, fields[2].toDouble() / 1024, fields[3].toDouble() / 1e3, {}};
    for (const QString &line : lines.mid(1)) {
        const QStringList phase = line.split(QLatin1Char('\t'));
        // A "main" line holds an absolute time and becomes the span since start. A "phase" line
        // holds a duration, and durations under the same name add up, so a phase entered twice
        // with 3 ms and 4 ms counts 7 ms. Other lines are skipped.
        if (phase.size() == 2 && phase[0] == QLatin1String("main"))
            sample.phaseMilliseconds[PhaseOrder.front()] = phase[1].toDouble() / 1e6 - start;
        else if (phase.size() == 3 && phase[0] == QLatin1String("phase"))
            sample.phaseMilliseconds[phase[1]] += phase[2].toDouble() / 1e6;
    }
    return sample;
}

// Each phase's median wall time over the samples; a phase missing from a sample counts 0 there.
std::map<QString, double> phaseMedians(const std::vector<Sample> &samples)
{
    std::map<QString, std::vector<double>> values;
    // This first pass only creates an empty list for each name seen in any sample. The second pass
    // can then add exactly one value per sample to each list, keeping all lists equally long.
    for (const Sample &sample : samples)
        for (const auto &[name, milliseconds] : sample.phaseMilliseconds)
            values[name];
    for (const Sample &sample : samples)
        for (auto &[name, list] : values) {
            // The zeros take part in the median: a phase seen in two of five runs, with 4 and 6
            // ms, gives 0, 0, 0, 4, 6 and so a median of 0.
            const auto found = sample.phaseMilliseconds.find(name);
            list.push_back(found != sample.phaseMilliseconds.end() ? found->second : 0.0);
        }
    std::map<QString, double> medians;
    for (const auto &[name, list] : values)
        medians[name] = bench::spread(list).median;
    return medians;
}

// Starts with the fixed order and appends unlisted names once each, table by table and sorted
// within a table, as std::map iterates. The result can hold names that no table has; printPhases
// drops those.
QStringList phaseNames(const std::vector<const std::map<QString, double> *> &tables)
{
    QStringList names = PhaseOrder;
    for (const auto *table : tables)
        for (const auto &[name, value] : *table)
            if (!names.contains(name))
                names << name;
    return names;
}

// A dash marks a phase the table lacks, which keeps it apart from a measured zero. The pattern
// must take one double, the value after division by scale.
std::string figure(const std::map<QString, double> &table, const QString &name, const char *pattern, double scale)
{
    const auto found = table.find(name);
    return found == table.end() ? std::string("–") : bench::format(pattern, found->second / scale);
}

// One "@phase" line per phase: label, phase, wall ours, wall bare, instructions ours, bare.
void printPhases(const std::string &label, const std::map<QString, double> &wall,
                 const std::map<QString, double> &bareWall, const std::map<QString, double> &count,
                 const std::map<QString, double> &bareCount)
{
    for (const QString &name : phaseNames({&wall, &bareWall, &count, &bareCount})) {
        // A phase is printed as soon as one table has it; the other columns then show dashes.
        if (!wall.count(name) && !bareWall.count(name) && !count.count(name) && !bareCount.count(name))
            continue;
        std::printf("@phase\t%s\t%s\t%s\t%s\t%s\t%s\n", label.c_str(), qPrintable(name),
                    figure(wall, name, "%.2f ms", 1).c_str(), figure(bareWall, name, "%.2f ms", 1).c_str(),
                    figure(count, name, "%.2f M", 1e6).c_str(), figure(bareCount, name, "%.2f M", 1e6).c_str());
    }
    std::fflush(stdout);
}

// Counts one run under callgrind without naming a function, unlike the decode benchmark. The
// output is checked because a program that stopped before it was ready would give a count that is
// too low.
double instructions(const QString &program)
{
    QByteArray output;
    const std::optional<double> count = bench::callgrindInstructions(program, {}, {}, &output);
    if (!count || !output.startsWith("ready "))
        fail(program + QStringLiteral(" did not report ready under callgrind"));
    return *count;
}

// Ours over baseline, so below 1 means fewer or faster: 300 against 250 gives "1.200".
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
    // Options come in pairs ahead of the three positional arguments, and the size check guarantees
    // that both takeFirst calls find an element. A value that is not a number becomes 0, which the
    // check below rejects for --runs and which leaves callgrind off for --callgrind.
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
    // Wrong usage returns 2, while a failed measurement ends with 1 through fail.
    if (arguments.size() != 3 || runs < 1) {
        std::fprintf(stderr, "usage: bench_startup [--runs N] [--callgrind RUNS] LABEL PROGRAM BASELINE\n");
        return 2;
    }
    const std::string label = arguments[0].toStdString();
    const QString program = arguments[1], baseline = arguments[2];

    runOnce(program); // warm-up: the file cache, the font cache
    runOnce(baseline);
    std::vector<double> programTime, baselineTime, programMemory, baselineMemory, programCpu, baselineCpu;
    std::vector<Sample> programSamples, baselineSamples;
    // Each round runs the program and then the baseline, so slow changes in the machine's load
    // reach both series alike. The whole samples are kept as well, because the phase medians need
    // them after the loop.
    for (int i = 0; i < runs; ++i) {
        const Sample ours = programSamples.emplace_back(runOnce(program));
        const Sample bare = baselineSamples.emplace_back(runOnce(baseline));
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
    // counts far less here than in wall time. No goal: the worker threads spend processor time
    // beside the main thread to save wall time.
    const bench::Spread cpu = bench::spread(programCpu), bareCpu = bench::spread(baselineCpu);
    bench::rowWithoutGoal("start → main window ready, CPU time (" + label + ")", bench::describe(cpu, "ms", 1),
                          bench::describe(bareCpu, "ms", 1), ratioText(cpu.median, bareCpu.median));
    const bench::Spread memory = bench::spread(programMemory), bareMemory = bench::spread(baselineMemory);
    // Memory is judged by the difference of the medians, not by their ratio: 62.5 MiB against 59.0
    // MiB gives +3.5 MiB and passes. The test uses the unrounded value, so 4.04 prints as +4.0 and
    // still fails.
    const double extra = memory.median - bareMemory.median;
    bench::row("peak resident memory at ready (" + label + ")", bench::describe(memory, "MiB", 1),
               bench::describe(bareMemory, "MiB", 1), bench::format("%+.1f MiB", extra), "≤ +4 MiB", extra <= 4.0);

    if (callgrindRuns > 0) {
        std::vector<double> programCount, baselineCount;
        // Counts are stored in millions to match the "M" unit of the row; the ratio is unaffected.
        for (int i = 0; i < callgrindRuns; ++i) {
            programCount.push_back(instructions(program) / 1e6);
            baselineCount.push_back(instructions(baseline) / 1e6);
        }
        const bench::Spread count = bench::spread(programCount), bareCount = bench::spread(baselineCount);
        bench::row("start → main window ready, instructions (" + label + ", callgrind)",
                   bench::describe(count, "M", 2), bench::describe(bareCount, "M", 2),
                   ratioText(count.median, bareCount.median), "≤ 1.50×", count.median <= 1.50 * bareCount.median);
    }
    // Without --callgrind both tables stay empty, and printPhases shows dashes in the two
    // instruction columns.
    std::map<QString, double> phaseCount, barePhaseCount;
    if (callgrindRuns > 0) {
        // The phases are counted by one separate call per program, however many callgrind runs
        // were asked for. These counts stay unscaled, since printPhases divides them by a million.
        phaseCount = bench::callgrindPhaseInstructions(program);
        barePhaseCount = bench::callgrindPhaseInstructions(baseline);
        if (phaseCount.empty() || barePhaseCount.empty())
            fail(QStringLiteral("the start-up phases could not be counted under callgrind"));
    }
    printPhases(label, phaseMedians(programSamples), phaseMedians(baselineSamples), phaseCount, barePhaseCount);
    return 0;
}
