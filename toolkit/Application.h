#pragma once
// The application object: a last-resort net that reports any error that escaped an event
// handler, so that the program goes on instead of ending.

#include <QApplication>

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Before the application object exists: in a Wayland session with XWayland, and no platform
    // chosen by the user, the program runs through X11, where it may place its own windows.
    // Returns whether it did, having said so once on standard error.
    static bool preferX11UnderWayland();
};
