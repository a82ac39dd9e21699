#pragma once
// Instruction counts under callgrind, made repeatable: address-space randomisation off
// (setarch -R) and a fixed hash seed for Qt's hashes.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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

    QFile file(profile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression totals(QStringLiteral("^(?:summary|totals): (\\d+)"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = totals.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

} // namespace bench
