#pragma once

#include <QByteArray>
#include <QImage>

// The photograph of the board that is built into the program.
QByteArray builtInBoardPhotograph();

// The built-in photograph decoded again, for a picture that let its pixels go; empty, and
// nothing said, when it is damaged (that was told when it was first decoded).
QImage redecodeBoardPhotograph();

// The built-in photograph as the main window shows it: its own size, and its copy smoothed to
// the size it is shown at. Both empty when the photograph is damaged.
struct ShownPhotograph
{
    QSize size;
    QImage shown;
};

// Starts decoding the built-in photograph and smoothing it to the size it is shown at, on a
// worker thread. Neither needs the application object or the display, so the program starts
// them at entry and they run while Qt sets itself up. Later calls do nothing until the
// photograph has been taken.
void startDecodingBoardPhotograph(QSize shownSize);
// Waits for a decoding started at entry that nobody took: the program must not end while the
// worker still draws on Qt.
void finishDecodingBoardPhotograph();

// The built-in photograph shown at the given size: the worker's (waited for when it is not
// finished yet) when it was started for that size, otherwise decoded and smoothed here. A
// damaged photograph is reported to the user, from the calling thread.
ShownPhotograph boardPhotograph(QSize shownSize);
