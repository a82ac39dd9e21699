/*
 * Routes event delivery through a guard that turns an exception into a message box, and can select
 * Qt's xcb platform through the environment.
 */
#include "Application.h"

#include "MessageBox.h"

#include <cstdio>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Stays false when the handler throws, so the event then counts as not handled.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool Application::preferX11UnderWayland()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsSet("DISPLAY"))
        return false;
    if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariable("XDG_SESSION_TYPE") != u"wayland")
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::fputs("Settings: running through XWayland, as Wayland would not let the popups open where the board "
               "places them; set QT_QPA_PLATFORM to choose otherwise\n",
               stderr);
    return true;
}
