#include "SheetFile.h"

#include "SheetContent.h"
#include "SheetPage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

bool isPngName(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(u"png"_s, Qt::CaseInsensitive) == 0;
}

QByteArray pdfBytes(const SheetContent &content, const QPageLayout &layout)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(content.title);
    writer.setCreator(u"Settings"_s);
    writer.setPageLayout(layout);
    {
        QPainter painter(&writer);
        SheetPage(content, layout).paint(painter, writer.resolution());
    }
    return bytes;
}

// The page on white.
QByteArray pngBytes(const SheetContent &content, const QPageLayout &layout)
{
    constexpr int Resolution = 150;
    constexpr qreal InchesPerMetre = 1000 / 25.4;
    QImage page(layout.fullRectPixels(Resolution).size(), QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(Resolution * InchesPerMetre));
    page.setDotsPerMeterY(qRound(Resolution * InchesPerMetre));
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.translate(layout.paintRectPixels(Resolution).topLeft());
        SheetPage(content, layout).paint(painter, Resolution);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "png");
    return bytes;
}

// A write cut short (the disk filled) is tried again for the rest, which fails with the reason.
bool writeWhole(QFileDevice &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return file.flush();
}

} // namespace

bool isSheetFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"pdf" || suffix == u"png";
}

QString writeSheetFile(const SheetContent &content, const QPageLayout &layout, const QString &fileName)
{
    if (!isSheetFileName(fileName))
        return u"the name must end in .pdf or .png"_s;
    if (QFileInfo(fileName).isDir())
        return u"it is a folder"_s;
    QSaveFile file(fileName);
    // A file that may be written in a folder that may not (where cp would succeed) is written in
    // place, and is then no longer written whole or not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The page is made in memory first: the PDF writer does not look whether its writes reach
    // the file, so a full disk would leave a cut-off sheet behind.
    if (!writeWhole(file, isPngName(fileName) ? pngBytes(content, layout) : pdfBytes(content, layout))) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
