#pragma once
// What every benchmark shares: medians with their spread, CPU and wall clocks, and the rows of
// the one table that bench/run prints. A benchmark writes each of its figures as one line
//     @row <TAB> figure <TAB> ours <TAB> baseline <TAB> ratio <TAB> goal <TAB> met
// on standard output; bench/run gathers the rows of all benchmarks into the table.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

// The median of the measured values with the smallest and the largest of them.
struct Spread
{
    double median = 0;
    double min = 0;
    double max = 0;
    std::size_t count = 0;
};

inline Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back(), n};
}

inline double clockMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// CPU time of the whole process: other processes on the machine do not count.
inline double cpuMilliseconds()
{
    return clockMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

inline double wallMilliseconds()
{
    return clockMilliseconds(CLOCK_MONOTONIC);
}

template <typename Work>
double cpuTime(Work &&work)
{
    const double start = cpuMilliseconds();
    work();
    return cpuMilliseconds() - start;
}

template <typename Work>
double wallTime(Work &&work)
{
    const double start = wallMilliseconds();
    work();
    return wallMilliseconds() - start;
}

// printf into a std::string.
template <typename... Args>
std::string format(const char *pattern, Args... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// "2.10 ms (2.05–2.31, 41 runs)": the median, then the smallest and largest value.
inline std::string describe(const Spread &s, const char *unit, int decimals)
{
    return format("%.*f %s (%.*f–%.*f, %zu runs)", decimals, s.median, unit, decimals, s.min, decimals, s.max,
                  s.count);
}

inline const char *met(bool value)
{
    return value ? "yes" : "NO";
}

inline void row(const std::string &figure, const std::string &ours, const std::string &baseline,
                const std::string &ratio, const std::string &goal, bool goalMet)
{
    std::printf("@row\t%s\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), ours.c_str(), baseline.c_str(), ratio.c_str(),
                goal.c_str(), met(goalMet));
    std::fflush(stdout);
}

// A figure shown beside the others to explain them, with no goal of its own.
inline void rowWithoutGoal(const std::string &figure, const std::string &ours, const std::string &baseline,
                           const std::string &ratio)
{
    std::printf("@row\t%s\t%s\t%s\t%s\t–\t–\n", figure.c_str(), ours.c_str(), baseline.c_str(), ratio.c_str());
    std::fflush(stdout);
}

// A figure with a goal on its own value: the baseline is only there to compare with.
inline void rowAtMost(const std::string &figure, const Spread &ours, const char *unit, int decimals,
                      const std::string &baseline, double baselineValue, double goal)
{
    row(figure, describe(ours, unit, decimals), baseline,
        baselineValue > 0 ? format("%.3f", ours.median / baselineValue) : std::string("–"),
        format("≤ %g %s", goal, unit), ours.median <= goal);
}

} // namespace bench
