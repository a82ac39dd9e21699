// The program's whole life as a user has it: started as main() starts it, used (every popup
// opened, the board's controls, the help window), then ended through File > Exit. In the
// sanitizer build LeakSanitizer looks at what is left when the process ends: anything of ours
// not released fails the test.
#include "Application.h"
#include "Fonts.h"
#include "RandomUse.h"

#include <QTimer>

#include <cstdio>

using namespace RandomUse;

namespace {

constexpr quint32 Seed = 20240613;
constexpr int Actions = 3000;

} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    Application::setApplicationName(QStringLiteral("Settings"));
    installFontSubstitutes();
    dropPlatformLimitWarnings();

    QString failure = QStringLiteral("File > Exit did not end the program");
    int done = 0;
    qsizetype popups = 0;
    int exitCode = -1;
    {
        TMainForm MainForm;
        QTimer::singleShot(0, &MainForm, [&] {
            if (!startProgram(MainForm)) {
                failure = QStringLiteral("the program did not start");
                QCoreApplication::exit(2);
                return;
            }
            User user(MainForm, Crossings::Sent);
            QRandomGenerator random(Seed);
            for (int step = 0; step < Actions; ++step) {
                done += user.perform(user.next(random)) ? 1 : 0;
                if (const QString broken = user.broken(); !broken.isEmpty()) {
                    failure = broken;
                    QCoreApplication::exit(3);
                    return;
                }
            }
            for (const TBoardHighlight *highlight : MainForm.BoardImage1->findChildren<TBoardHighlight *>())
                popups += highlight->popup() ? 1 : 0;
            failure.clear();
            MainForm.Exit2->trigger();
        });
        exitCode = Application::exec();
        if (failure.isEmpty() && MainForm.isVisible())
            failure = QStringLiteral("the main window is still shown after File > Exit");
    }

    // One popup per highlight group: the two termination highlights share theirs.
    if (failure.isEmpty() && popups != 5)
        failure = QStringLiteral("%1 popups built, not 5").arg(popups);
    if (failure.isEmpty() && exitCode != 0)
        failure = QStringLiteral("exit code %1").arg(exitCode);
    std::printf("use and exit: %d of %d actions done, %lld popups built, exit code %d\n", done, Actions,
                static_cast<long long>(popups), exitCode);
    if (!failure.isEmpty()) {
        std::printf("FAIL: %s\n", qPrintable(failure));
        return 1;
    }
    return 0;
}
