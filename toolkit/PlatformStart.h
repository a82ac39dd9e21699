#pragma once
// Starting Qt's window platform without its abort: where no display can serve the window, the
// program says so in one line of its own and ends with a status of its own, instead of Qt's
// fatal message and its advice to reinstall.

#include <QString>
#include <QtGlobal>

#include <functional>

class PlatformStart
{
public:
    // Before the application object exists: why the window platform Qt would choose has no
    // display to open (no platform chosen by the user, no X display and no Wayland display
    // named), or an empty string. A platform that the user chose is left to Qt.
    static QString missingDisplay();

    // From here to finish() (around the application object's construction), Qt's messages are
    // held back. When the platform plugin fails for want of a display, tell is called with the
    // display's name and the process ends with status, without Qt's fatal message; otherwise the
    // held messages are passed on at finish() (or before any other fatal message).
    PlatformStart(std::function<void(const QString &display)> tell, int status);
    ~PlatformStart() { finish(); }
    void finish();
    PlatformStart(const PlatformStart &) = delete;
    PlatformStart &operator=(const PlatformStart &) = delete;
};

// Qt's note that the session names no runtime folder, which a run without a window does not
// need, is left unsaid; every other message reaches Qt's own handler.
void quietMissingRuntimeFolder();
