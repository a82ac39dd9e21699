// Draws the photograph of the serial board that the settings window shows behind its
// jumper highlights, and writes it as a JPEG.
#include "BoardPainter.h"
#include "JpegWriter.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Only fonts and QPainter are needed; no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make-board-photo OUTPUT.jpg\n");
        return 2;
    }

    QString error;
    if (!writeJpeg(paintBoardPhoto(), args.at(1), &error)) {
        std::fprintf(stderr, "make-board-photo: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
