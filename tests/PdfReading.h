#pragma once
// Reading back the PDFs the program writes, with poppler's tools as a user would.

#include <QList>
#include <QMarginsF>
#include <QProcess>
#include <QRectF>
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

struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of a PDF's only page with their boxes in points, as pdftotext finds them, and the
// page's size.
inline QList<PdfWord> pdfWords(const QString &pdf, QSizeF *pageSize)
{
    const QString html = runTool(QStringLiteral(PDFTOTEXT_PROGRAM), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpressionMatch page
        = QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">")).match(html);
    *pageSize = {page.captured(1).toDouble(), page.captured(2).toDouble()};
    QList<PdfWord> words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch &match : word.globalMatch(html)) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words << PdfWord{match.captured(5), QRectF(topLeft, bottomRight)};
    }
    return words;
}

// Empty when the PDF has words and each lies inside the margins and over no other word;
// otherwise the first that does not.
inline QString misplacedWord(const QString &pdf, const QMarginsF &margins)
{
    QSizeF pageSize;
    const QList<PdfWord> words = pdfWords(pdf, &pageSize);
    if (words.isEmpty())
        return QStringLiteral("no words");
    // A text set flush with a margin may pass it by the rounding of its glyphs' advances.
    constexpr qreal Rounding = 0.05;
    const QRectF inside = QRectF(QPointF(), pageSize).marginsRemoved(margins).adjusted(-Rounding, -Rounding, Rounding, Rounding);
    const auto describe = [](const PdfWord &word) {
        return QStringLiteral("\"%1\" at %2,%3 to %4,%5")
            .arg(word.text)
            .arg(word.box.left())
            .arg(word.box.top())
            .arg(word.box.right())
            .arg(word.box.bottom());
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!inside.contains(words[i].box))
            return describe(words[i]) + QStringLiteral(" leaves the margins");
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (words[i].box.intersects(words[j].box))
                return describe(words[i]) + QStringLiteral(" lies over ") + describe(words[j]);
        }
    }
    return {};
}
