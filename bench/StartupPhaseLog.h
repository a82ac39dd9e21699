#pragma once
// Times the start-up phases of a start-up benchmark program (see StartupPhase.h): the wall time
// of each phase on each thread, a nested phase's time not counted in the phase around it, and,
// under callgrind, one profile dump each time the main thread moves from one phase to another,
// named after the phase that ends there ("process start → main" first), and one as a worker's
// phase begins and ends, so that the runner can count each phase's instructions (callgrind's
// --separate-threads=yes: a dump holds the calling thread's instructions only). Time on the main thread outside every phase is "between
// phases" (showing the window, the event loop).

#include "StartupPhase.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class StartupPhaseLog
{
public:
    // Call first thing in main.
    static void install()
    {
        log().FMainThread = std::this_thread::get_id();
        log().FMainEntry = now();
        log().FMainStack.push_back({"between phases", log().FMainEntry});
        if (RUNNING_ON_VALGRIND)
            CALLGRIND_DUMP_STATS_AT("process start → main");
        StartupPhase::setListener(&StartupPhaseLog::listen);
    }

    // One line per phase with its wall time: "phase <TAB> name <TAB> nanoseconds"; first
    // "main <TAB> CLOCK_MONOTONIC nanoseconds at main's entry".
    static void print()
    {
        StartupPhaseLog &self = log();
        const std::lock_guard lock(self.FMutex);
        self.closeMainPhase(now());
        std::printf("main\t%lld\n", self.FMainEntry);
        for (const auto &[name, nanoseconds] : self.FTotals)
            std::printf("phase\t%s\t%lld\n", name.c_str(), nanoseconds);
    }

private:
    struct Open
    {
        std::string name;
        long long since;
    };

    static StartupPhaseLog &log()
    {
        static StartupPhaseLog instance;
        return instance;
    }

    static long long now()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }

    static void listen(const char *name, bool begins)
    {
        StartupPhaseLog &self = log();
        const long long at = now();
        const std::lock_guard lock(self.FMutex);
        if (std::this_thread::get_id() != self.FMainThread) {
            // Workers: each phase timed whole, named as running beside the main thread.
            std::vector<Open> &stack = self.FWorkerStacks[std::this_thread::get_id()];
            if (begins) {
                if (RUNNING_ON_VALGRIND)
                    CALLGRIND_DUMP_STATS_AT("starting worker threads");
                stack.push_back({std::string(name) + " (worker thread)", at});
            } else if (!stack.empty()) {
                self.FTotals[stack.back().name] += at - stack.back().since;
                if (RUNNING_ON_VALGRIND)
                    CALLGRIND_DUMP_STATS_AT(stack.back().name.c_str());
                stack.pop_back();
            }
            return;
        }
        self.closeMainPhase(at);
        if (begins)
            self.FMainStack.push_back({name, at});
        else if (self.FMainStack.size() > 1)
            self.FMainStack.pop_back();
        self.FMainStack.back().since = at;
    }

    // The main thread's current phase ends or is interrupted at the moment given.
    void closeMainPhase(long long at)
    {
        Open &current = FMainStack.back();
        FTotals[current.name] += at - current.since;
        current.since = at;
        if (RUNNING_ON_VALGRIND)
            CALLGRIND_DUMP_STATS_AT(current.name.c_str());
    }

    std::mutex FMutex;
    std::thread::id FMainThread;
    long long FMainEntry = 0;
    std::vector<Open> FMainStack;
    std::map<std::thread::id, std::vector<Open>> FWorkerStacks;
    std::map<std::string, long long> FTotals;
};
