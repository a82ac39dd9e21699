#pragma once
// The program run as a shell on a machine without a display starts it: no display, no platform
// and no runtime folder handed down from the test's own environment; and what it prints read back.

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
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

// The table's rows in order, each split into its columns, which stand at least two spaces apart;
// empty unless the table starts with its heading.
inline QList<QStringList> tableLines(const QString &table)
{
    QStringList lines = table.split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || !lines.takeFirst().startsWith(QStringLiteral("Setting")))
        return {};
    QList<QStringList> rows;
    for (const QString &line : lines)
        rows << line.split(QRegularExpression(QStringLiteral("\\s{2,}")));
    return rows;
}

// The table's rows by their first column, each with its other columns.
inline QMap<QString, QStringList> tableRows(const QString &table)
{
    QMap<QString, QStringList> rows;
    for (QStringList columns : tableLines(table)) {
        const QString name = columns.takeFirst();
        rows.insert(name, columns);
    }
    return rows;
}
