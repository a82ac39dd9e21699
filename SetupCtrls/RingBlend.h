#pragma once

#include <QImage>
#include <QRgb>

#include <initializer_list>

// Blends a ring of the given colour into a 32-bit bitmap, in place, on the ellipse inscribed in
// the pixels (0, 0) to (xMax, yMax). Inside radius 0.77 the colour is laid on faintly; the ring
// peaks at radius 0.875 and fades out at radius 1; outside the ellipse nothing changes. A
// doubled ring turns white at its peak. The arithmetic is exact to the bit: every named
// quantity is single precision, computed from extended-precision operands.
// A bitmap narrower or lower than 2 pixels (xMax or yMax 0) has no ring and stays unchanged.
void BlendRing(QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled);

// One look of a ring: the bitmap that receives it, its strength, and whether it is doubled.
struct RingLook
{
    QImage *bitmap;
    float strength;
    bool doubled;
};

// Gives each look's bitmap a copy of underneath with that look's ring blended in, exactly as
// BlendRing on a copy would, in one pass over the pixels for all the looks.
void BlendRings(const QImage &underneath, int xMax, int yMax, QRgb colour, std::initializer_list<RingLook> looks);
