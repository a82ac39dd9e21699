#pragma once
// Decodes a JPEG image (baseline or progressive) with libjpeg-turbo straight into a QImage.

#include <QByteArrayView>
#include <QImage>
#include <stdexcept>

class JpegError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Returns the decoded image in QImage::Format_RGB32. Throws JpegError with libjpeg's own
// message when the data is not a complete, well-formed JPEG (corrupt-data warnings count as
// errors: a damaged picture is not shown half-decoded).
QImage decodeJpeg(QByteArrayView data);
