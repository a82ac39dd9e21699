#pragma once
// Ends a start-up benchmark program at the moment it is ready for the user, and reports that
// moment to the runner. The watched window's expose and update requests, which paint the window
// and put it on the screen, are carried out here; after each, the ready test runs, and when it
// passes one line
//     ready <CLOCK_MONOTONIC in nanoseconds> <peak resident memory in KiB> <CPU time in microseconds>
// goes to standard output, followed by the start-up phases' times (StartupPhaseLog), and the
// process ends at once, before any other waiting event runs and
// without tearing anything down: neither the time nor an instruction count under callgrind
// includes work done after that moment.

#include "StartupPhaseLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sys/resource.h>

class ReadyReport : public QObject
{
public:
    explicit ReadyReport(std::function<bool()> ready)
        : FReady(std::move(ready))
    {
    }

    // The top-level window and its native window: call once the window is shown.
    void watch(QWidget *window)
    {
        window->installEventFilter(this);
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest)
            return false;
        {
            const StartupPhase phase("first paint");
            watched->event(event); // paints and flushes
        }
        if (FReady())
            report();
        return true;
    }

private:
    [[noreturn]] static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpu = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000LL
                              + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        std::printf("ready %lld %ld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss, cpu);
        StartupPhaseLog::print();
        std::fflush(stdout);
        std::_Exit(0);
    }

    std::function<bool()> FReady;
};
