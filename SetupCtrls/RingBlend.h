#pragma once

#include <QImage>
#include <QRgb>

// Blends a ring of the given colour into a 32-bit bitmap, in place, on the ellipse inscribed in
// the pixels (0, 0) to (xMax, yMax). Inside radius 0.77 the colour is laid on faintly; the ring
// peaks at radius 0.875 and fades out at radius 1; outside the ellipse nothing changes. A
// doubled ring turns white at its peak. The arithmetic is exact to the bit: every named
// quantity is single precision, computed from extended-precision operands.
// A bitmap narrower or lower than 2 pixels (xMax or yMax 0) has no ring and stays unchanged.
void BlendRing(QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled);

// A copy of underneath with a ring on its whole area, exactly as BlendRing on the whole of a copy
// would give, written in one pass.
QImage BlendRingOnCopy(const QImage &underneath, float strength, QRgb colour, bool doubled);
