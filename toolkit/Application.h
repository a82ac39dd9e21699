#pragma once
// The application object: a last-resort net that reports any error that escaped an event
// handler, so that the program goes on instead of ending.

#include <QApplication>

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
