#pragma once

#include <QString>

class QImage;

// Writes `image` as a progressive JFIF 1.01 JPEG, 300 dpi, YCbCr with 2x2 luma and
// full-resolution chroma. Returns false and fills `error` when encoding or writing fails.
bool writeJpeg(const QImage &image, const QString &path, QString *error);
