#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// Ends the program as soon as the watched widget has finished its first paint.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Queued: runs once this paint is done and on the screen.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool FSeen = false;
};
