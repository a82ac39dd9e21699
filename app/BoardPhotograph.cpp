#include "BoardPhotograph.h"

#include "JpegDecoder.h"
#include "MessageBox.h"

#include <QFile>
#include <QResource>

QByteArray builtInBoardPhotograph()
{
    // Stored as it is (a JPEG does not compress), the resource is used in place, not copied.
    const QResource resource(QStringLiteral(":/board.jpg"));
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    QFile file(resource.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage decodeBoardPhotograph(QByteArrayView jpeg)
{
    try {
        return decodeJpeg(jpeg);
    } catch (const JpegError &error) {
        MessageBox::showError(QStringLiteral("The board photograph cannot be shown: %1")
                                  .arg(QString::fromLocal8Bit(error.what())));
        return {};
    }
}
