#pragma once
// Decodes a JPEG image (baseline or progressive) with libjpeg-turbo straight into a QImage, or
// row by row for a reader that needs each row once.

#include <QByteArrayView>
#include <QImage>
#include <QRgb>

#include <memory>
#include <stdexcept>
#include <vector>

class JpegError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Returns the decoded image in QImage::Format_RGB32. Throws JpegError with libjpeg's own
// message when the data is not a complete, well-formed JPEG (corrupt-data warnings count as
// errors: a damaged picture is not shown half-decoded).
QImage decodeJpeg(QByteArrayView data);

// Decodes a JPEG one row at a time, top to bottom, holding one row of pixels instead of the
// whole picture. Throws JpegError as decodeJpeg() does, from whichever call meets the damage.
class JpegRowReader
{
public:
    explicit JpegRowReader(QByteArrayView data);
    ~JpegRowReader();
    JpegRowReader(const JpegRowReader &) = delete;
    JpegRowReader &operator=(const JpegRowReader &) = delete;

    QSize size() const;
    // Row y in QImage::Format_RGB32, valid until the next call. Rows before it that were not
    // asked for are decoded and dropped; y must not go back.
    const QRgb *row(int y);
    // The whole picture, for a reader that has not read a row yet, checked to its end as
    // finish() does.
    QImage wholePicture();
    // Reads the rest of the picture and its end, so that damage below the last row asked for
    // is reported too.
    void finish();

private:
    struct Decoding;
    std::unique_ptr<Decoding> FDecoding;
    std::vector<QRgb> FRow;
    int FNextRow = 0;
};
