// Configuration files as the user meets them: what opening one on the command line adds to the
// start-up (reading it and making its choices on the main window, against the same start with
// no file), and --diff of two files as a whole process, against diff(1) on the same files.
#include "Application.h"
#include "BenchTable.h"
#include "CommandLine.h"
#include "ConfigurationFile.h"
#include "Fonts.h"
#include "template.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int Runs = 41;

std::vector<double> timesOf(const std::function<void()> &work)
{
    work(); // warm-up
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run)
        times.push_back(bench::wallTime(work));
    return times;
}

// The command line's part of the start-up: reading the arguments (and the file), then making the
// choices on the window.
void startWith(TMainForm &form, const QStringList &arguments)
{
    CommandLine commandLine;
    if (!commandLine.parse(arguments))
        qFatal("%s", qPrintable(commandLine.error()));
    commandLine.makeChoices(form);
}

void runToTheEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
}

} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    installFontSubstitutes();
    QTemporaryDir scratch;
    const QString from = scratch.filePath(QStringLiteral("rack3.kx8"));
    const QString to = scratch.filePath(QStringLiteral("rack4.kx8"));
    ConfigurationFile::write({.mode = BoardRules::Mode::TwoWireRS485, .termination = 1, .stackPosition = 2,
                              .notes = {.label = QStringLiteral("Rack 3, left"), .site = QStringLiteral("Hall 7")}},
                             from);
    ConfigurationFile::write({.mode = BoardRules::Mode::RS422, .termination = 3, .stackPosition = 1,
                              .notes = {.label = QStringLiteral("Rack 4")}},
                             to);

    TMainForm form;
    const bench::Spread withFile = bench::spread(timesOf([&] { startWith(form, {QStringLiteral("kx8-settings"), from}); }));
    const bench::Spread without = bench::spread(timesOf([&] { startWith(form, {QStringLiteral("kx8-settings")}); }));
    const double added = withFile.median - without.median;
    bench::row("opening a file given on the command line: added to start-up (read, check, choices made; wall)",
               bench::format("%.3f ms added (%s with the file)", added, bench::describe(withFile, "ms", 3).c_str()),
               bench::describe(without, "ms", 3) + " without", bench::format("%.2f", withFile.median / without.median),
               "≤ 5 ms added", added <= 5);

    const QString program = QStringLiteral(SETTINGS_PROGRAM);
    const bench::Spread diff = bench::spread(timesOf([&] { runToTheEnd(program, {QStringLiteral("--diff"), from, to}); }));
    const bench::Spread gnuDiff = bench::spread(timesOf([&] { runToTheEnd(QStringLiteral("diff"), {from, to}); }));
    bench::rowAtMost("--diff of two files, the whole process (wall)", diff, "ms", 1,
                     bench::describe(gnuDiff, "ms", 1) + " (diff(1) on the same files)", gnuDiff.median, 100);
    return 0;
}
