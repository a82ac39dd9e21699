#include "BoardPhotograph.h"

#include "JpegDecoder.h"
#include "MessageBox.h"

#include <QFile>

QByteArray builtInBoardPhotograph()
{
    QFile resource(QStringLiteral(":/board.jpg"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return resource.readAll();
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
