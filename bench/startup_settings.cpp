// The program's own start, up to the first paint of the board picture.
#include "Application.h"
#include "BoardImage.h"
#include "Fonts.h"
#include "QuitAfterFirstPaint.h"
#include "template.h"

int main(int argc, char **argv)
{
    Application application(argc, argv);
    installFontSubstitutes();
    TMainForm MainForm;
    QuitAfterFirstPaint quit;
    MainForm.BoardImage1->installEventFilter(&quit);
    MainForm.show();
    return Application::exec();
}
