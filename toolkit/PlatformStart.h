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

    // While it lives (around the application object's construction), Qt's messages are held
    // back. A fatal one, which is how the platform plugin reports a display it could not open,
    // calls tell with the display's name and ends the process with status; otherwise the held
    // messages are passed on when it ends.
    PlatformStart(std::function<void(const QString &display)> tell, int status);
    ~PlatformStart();
    PlatformStart(const PlatformStart &) = delete;
    PlatformStart &operator=(const PlatformStart &) = delete;
};

// Qt's note that the session names no runtime folder, which a run without a window does not
// need, is left unsaid; every other message reaches Qt's own handler.
void quietMissingRuntimeFolder();
