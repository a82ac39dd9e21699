#include "BoardPhotograph.h"

#include "JpegDecoder.h"
#include "MessageBox.h"
#include "StartupPhase.h"

#include <QFile>
#include <QResource>

#include <future>
#include <string>

namespace {

// What the worker hands over: only a QImage and plain text cross the thread.
struct DecodedPhotograph
{
    QImage image;
    std::string error; // libjpeg's message when the photograph is damaged
};

DecodedPhotograph decodeBuiltInPhotograph()
{
    const StartupPhase phase("photograph decode");
    try {
        return {decodeJpeg(builtInBoardPhotograph()), {}};
    } catch (const JpegError &error) {
        return {{}, error.what()};
    }
}

std::future<DecodedPhotograph> &pendingPhotograph()
{
    static std::future<DecodedPhotograph> pending;
    return pending;
}

void reportDamagedPhotograph(const QString &reason)
{
    MessageBox::showError(QStringLiteral("The board photograph cannot be shown: %1").arg(reason));
}

} // namespace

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
        reportDamagedPhotograph(QString::fromLocal8Bit(error.what()));
        return {};
    }
}

void startDecodingBoardPhotograph()
{
    std::future<DecodedPhotograph> &pending = pendingPhotograph();
    if (!pending.valid())
        pending = std::async(std::launch::async, decodeBuiltInPhotograph);
}

QImage boardPhotograph()
{
    std::future<DecodedPhotograph> &pending = pendingPhotograph();
    DecodedPhotograph decoded;
    if (pending.valid()) {
        const StartupPhase phase("waiting for the photograph");
        decoded = pending.get();
    } else {
        decoded = decodeBuiltInPhotograph();
    }
    if (!decoded.error.empty())
        reportDamagedPhotograph(QString::fromLocal8Bit(decoded.error));
    return decoded.image;
}
