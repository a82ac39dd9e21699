#pragma once
// The program run as a shell on a machine without a display starts it: no display, no platform
// and no runtime folder handed down from the test's own environment.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

struct ProgramRun
{
    int status = -1; // -1 when it did not end by itself within a minute
    QString output;
    QString errors;

    QStringList errorLines() const { return errors.split(u'\n', Qt::SkipEmptyParts); }
};

// extra is added to the environment; prepare may set up the process further (its standard
// output, a modifier run in the child) before it starts.
inline ProgramRun runProgram(const QString &program, const QStringList &arguments,
                             const QProcessEnvironment &extra = {},
                             const std::function<void(QProcess &)> &prepare = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    if (prepare)
        prepare(process);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The first of texts that text does not hold, or an empty string when it holds them all.
inline QString missingText(const QString &text, const QStringList &texts)
{
    for (const QString &expected : texts) {
        if (!text.contains(expected))
            return expected;
    }
    return {};
}
