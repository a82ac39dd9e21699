#pragma once
// Instruction counts under callgrind, made repeatable: address-space randomisation off
// (setarch -R) and a fixed hash seed for Qt's hashes.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace bench {

// Runs program with arguments under callgrind and returns the instructions it executed, only
// those inside toggleFunction (and what it calls) when one is named; nothing when the run
// failed. The program's standard output is handed to output.
inline std::optional<double> callgrindInstructions(const QString &program, const QStringList &arguments,
                                                   const QString &toggleFunction = {}, QByteArray *output = nullptr)
{
    QTemporaryDir directory;
    const QString profile = directory.filePath(QStringLiteral("callgrind.out"));
    QStringList valgrind{QStringLiteral("-R"), QStringLiteral("valgrind"), QStringLiteral("--tool=callgrind"),
                         QStringLiteral("--callgrind-out-file=") + profile};
    if (!toggleFunction.isEmpty())
        valgrind << QStringLiteral("--collect-atstart=no") << QStringLiteral("--toggle-collect=") + toggleFunction;
    valgrind << program << arguments;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setarch"), valgrind);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    if (output)
        *output = process.readAllStandardOutput();

    // A program that dumps its profile as it goes (StartupPhaseLog.h) leaves one file a dump.
    static const QRegularExpression totals(QStringLiteral("^totals: (\\d+)"), QRegularExpression::MultilineOption);
    double count = 0;
    const QDir folder(directory.path());
    for (const QString &name : folder.entryList({QStringLiteral("callgrind.out*")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QRegularExpressionMatch match = totals.match(QString::fromLatin1(file.readAll()));
        if (!match.hasMatch())
            return std::nullopt;
        count += match.captured(1).toDouble();
    }
    return count;
}

// Runs a start-up benchmark program under callgrind, a profile for each thread, and returns
// the instructions of each of its start-up phases (see StartupPhaseLog.h), as the dumps of each
// thread name them. Empty when the run failed.
inline std::map<QString, double> callgrindPhaseInstructions(const QString &program)
{
    QTemporaryDir directory;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setarch"),
                  {QStringLiteral("-R"), QStringLiteral("valgrind"), QStringLiteral("--tool=callgrind"),
                   QStringLiteral("--separate-threads=yes"),
                   QStringLiteral("--callgrind-out-file=") + directory.filePath(QStringLiteral("callgrind.out")),
                   program});
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};

    static const QRegularExpression totals(QStringLiteral("^totals: (\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression thread(QStringLiteral("^thread: (\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression request(QStringLiteral("^desc: Trigger: Client Request: (.*)$"),
                                            QRegularExpression::MultilineOption);
    std::map<QString, double> phases;
    const QDir folder(directory.path());
    for (const QString &name : folder.entryList({QStringLiteral("callgrind.out*")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpressionMatch count = totals.match(text);
        if (!count.hasMatch())
            continue;
        const QRegularExpressionMatch label = request.match(text);
        // What no dump names: the main thread after ready, or threads that run no phase (Qt's
        // thread pool smoothing the photograph; the valgrind thread number of a worker that
        // ended is given to the next thread).
        const QString unnamed = thread.match(text).captured(1).toInt() <= 1 ? QStringLiteral("between phases")
                                                                              : QStringLiteral("other threads");
        phases[label.hasMatch() ? label.captured(1) : unnamed] += count.captured(1).toDouble();
    }
    return phases;
}

} // namespace bench
