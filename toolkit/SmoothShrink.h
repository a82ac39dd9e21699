#pragma once

#include <QImage>
#include <QRgb>

#include <functional>

// The picture smoothed to a smaller size, pixel for pixel as QImage::scaled() with
// Qt::SmoothTransformation gives it: every target pixel is the average of the source area it
// covers, weighted in 1/16384ths. An RGB32 picture made smaller in both directions is averaged
// across each source row once and then down the rows, where QImage::scaled() averages every
// source row again for each target row that reads it. Any other picture or size, and a
// processor without SSE4.1, goes to QImage::scaled(). Needs no application object, so a worker
// thread may call it.
QImage shrinkSmoothly(const QImage &source, QSize size);

// A picture's rows handed over one by one: row y's pixels in QImage::Format_RGB32, valid until
// the next call. y never goes back, so a decoder may give each row as it makes it.
using SourceRows = std::function<const QRgb *(int y)>;

// Whether shrinkRowByRow() makes a picture of the source size into the target size: smaller in
// both directions, on a processor with SSE4.1.
bool shrinksRowByRow(QSize source, QSize target);
// The picture smoothed as shrinkSmoothly() does, read row by row: no whole source is needed.
// Only for sizes that shrinksRowByRow() accepts.
QImage shrinkRowByRow(QSize sourceSize, const SourceRows &source, QSize size);
