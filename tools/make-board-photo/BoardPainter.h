#pragma once

#include <QImage>
#include <QSize>

// The photograph is a top view with the board edges at the picture edges.
inline constexpr QSize kBoardPhotoSize{600, 638};

// Paints the serial board as a photograph. Always produces the same pixels.
QImage paintBoardPhoto();
