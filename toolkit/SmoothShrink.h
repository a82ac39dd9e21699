#pragma once

#include <QImage>

// The picture smoothed to a smaller size, pixel for pixel as QImage::scaled() with
// Qt::SmoothTransformation gives it: every target pixel is the average of the source area it
// covers, weighted in 1/16384ths. An RGB32 picture made smaller in both directions is averaged
// across each source row once and then down the rows, where QImage::scaled() averages every
// source row again for each target row that reads it. Any other picture or size, and a
// processor without SSE4.1, goes to QImage::scaled(). Needs no application object, so a worker
// thread may call it.
QImage shrinkSmoothly(const QImage &source, QSize size);
