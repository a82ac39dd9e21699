#pragma once

#include <QByteArrayView>
#include <QImage>

// The photograph of the board that is built into the program.
QByteArray builtInBoardPhotograph();

// Decodes the board photograph. A damaged photograph is reported to the user and gives an
// empty picture: the program goes on without it.
QImage decodeBoardPhotograph(QByteArrayView jpeg);

// Starts decoding the built-in photograph on a worker thread. Decoding needs neither the
// application object nor the display, so the program starts it at entry and it runs while Qt
// sets itself up. Later calls do nothing until the picture has been taken.
void startDecodingBoardPhotograph();

// The built-in photograph, decoded: the worker's picture (waited for when it is not finished
// yet) or, when no decoding was started, decoded here. A damaged photograph is reported to the
// user, from the calling thread, and gives an empty picture.
QImage boardPhotograph();
