#include "BoardPhotograph.h"

#include "JpegDecoder.h"
#include "MessageBox.h"
#include "SmoothShrink.h"
#include "StartupPhase.h"

#include <QFile>
#include <QResource>

#include <sys/resource.h>
#include <unistd.h>

#include <future>
#include <string>

namespace {

// What the worker hands over: only QImages and plain text cross the thread.
struct DecodedPhotograph
{
    ShownPhotograph photograph;
    QSize shownSize;
    std::string error; // libjpeg's message when the photograph is damaged
};

// Smoothed as it is decoded where it can be, so that the full-size pixels are never held;
// otherwise they are let go as soon as the shown copy is made.
DecodedPhotograph decodeAndSmooth(QSize shownSize)
{
    try {
        const StartupPhase phase("photograph decode and smoothing");
        JpegRowReader reader(builtInBoardPhotograph());
        if (shrinksRowByRow(reader.size(), shownSize)) {
            QImage shown = shrinkRowByRow(reader.size(), [&](int y) { return reader.row(y); }, shownSize);
            reader.finish();
            return {{reader.size(), std::move(shown)}, shownSize, {}};
        }
        const QImage full = reader.wholePicture();
        return {{full.size(), full.size() == shownSize ? full : shrinkSmoothly(full, shownSize)}, shownSize, {}};
    } catch (const JpegError &error) {
        return {{}, shownSize, error.what()};
    }
}

// The photograph is wanted only at the window's first paint, and the main thread sets up Qt and
// builds the window meanwhile: on a processor of few cores the worker gives way to it, and still
// runs whenever a core is free. (The nice value is the calling thread's own on Linux.)
void yieldToTheMainThread()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 6);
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

QImage redecodeBoardPhotograph()
{
    try {
        return decodeJpeg(builtInBoardPhotograph());
    } catch (const JpegError &) {
        return {};
    }
}

void startDecodingBoardPhotograph(QSize shownSize)
{
    std::future<DecodedPhotograph> &pending = pendingPhotograph();
    if (!pending.valid())
        pending = std::async(std::launch::async, [shownSize] {
            yieldToTheMainThread();
            return decodeAndSmooth(shownSize);
        });
}

void finishDecodingBoardPhotograph()
{
    if (const std::future<DecodedPhotograph> &pending = pendingPhotograph(); pending.valid())
        pending.wait();
}

ShownPhotograph boardPhotograph(QSize shownSize)
{
    DecodedPhotograph decoded;
    if (std::future<DecodedPhotograph> &pending = pendingPhotograph(); pending.valid()) {
        const StartupPhase phase("waiting for the photograph");
        decoded = pending.get();
    }
    if (decoded.shownSize != shownSize || !decoded.shownSize.isValid())
        decoded = decodeAndSmooth(shownSize);
    if (!decoded.error.empty())
        reportDamagedPhotograph(QString::fromLocal8Bit(decoded.error));
    return decoded.photograph;
}
