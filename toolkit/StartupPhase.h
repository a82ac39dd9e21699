#pragma once
// The program's start-up in named phases, so that a benchmark can time each of them: a phase
// lasts while its StartupPhase object lives, on the thread that made it, and phases nest. With
// no listener, which is how the program itself runs, a phase costs one load of a pointer.

#include <atomic>

class StartupPhase
{
public:
    // Called as a phase begins and as it ends, on the phase's thread.
    using Listener = void (*)(const char *name, bool begins);

    explicit StartupPhase(const char *name)
        : FName(name)
    {
        if (const Listener listener = FListener.load(std::memory_order_relaxed))
            listener(FName, true);
    }
    ~StartupPhase()
    {
        if (const Listener listener = FListener.load(std::memory_order_relaxed))
            listener(FName, false);
    }
    StartupPhase(const StartupPhase &) = delete;
    StartupPhase &operator=(const StartupPhase &) = delete;

    // Set before the first phase begins, and left for the rest of the run.
    static void setListener(Listener listener) { FListener.store(listener, std::memory_order_relaxed); }

private:
    const char *FName;
    static inline std::atomic<Listener> FListener{nullptr};
};
