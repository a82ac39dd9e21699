#include "Application.h"
#include "Fonts.h"
#include "template.h"

int main(int argc, char **argv)
{
    Application::preferX11UnderWayland();
    Application application(argc, argv);
    Application::setApplicationName(QStringLiteral("Settings"));
    installFontSubstitutes();

    TMainForm MainForm;
    MainForm.show();
    Application::exec();
    return 0;
}
