#pragma once

#include <QByteArrayView>
#include <QImage>

// The photograph of the board that is built into the program.
QByteArray builtInBoardPhotograph();

// Decodes the board photograph. A damaged photograph is reported to the user and gives an
// empty picture: the program goes on without it.
QImage decodeBoardPhotograph(QByteArrayView jpeg);
