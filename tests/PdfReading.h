#pragma once
// Reading back the PDFs the program writes, with poppler's tools as a user would.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a tool prints on standard output; empty when it fails or does not finish.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// What a PDF says, its lines joined by single spaces.
inline QString pdfText(const QString &pdf)
{
    return runTool(QStringLiteral(PDFTOTEXT_PROGRAM), {pdf, QStringLiteral("-")}).simplified();
}

// The first page's size in points, as pdfinfo gives it ("595 x 842").
inline QString pdfPageSize(const QString &pdf)
{
    const QString info = runTool(QStringLiteral(PDFINFO_PROGRAM), {pdf});
    return QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+) pts")).match(info).captured(1);
}
