#include "Application.h"
#include "BoardPhotograph.h"
#include "CommandLine.h"
#include "Fonts.h"
#include "PlatformStart.h"
#include "template.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <cstdio>

namespace {

int failed(int status, const QString &message)
{
    std::fprintf(stderr, "kx8-settings: %s\n", qPrintable(message));
    return status;
}

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Settings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SETTINGS_VERSION));
}

// --help and --version need no window, no worker and no display; the help names the command
// from the application object.
int tellAboutTheProgram(const CommandLine &commandLine, int argc, char **argv)
{
    QString text = CommandLine::versionText();
    if (commandLine.helpAsked()) {
        const QCoreApplication application(argc, argv);
        text = commandLine.helpText();
    }
    const QString error = writeToStandardOutput(text);
    return error.isEmpty() ? 0 : failed(CommandLine::Failed, error);
}

QString noDisplayMessage(const QString &why)
{
    return QStringLiteral("cannot open a display (%1); --sheet and --table work without one").arg(why);
}

// Why the platform the user chose found no display: the one it was named that did not answer,
// or the variable that names one left unset.
QString noAnswerReason(const QString &display)
{
    if (!display.isEmpty())
        return QStringLiteral("none answers at \"%1\"").arg(display);
    return qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("wayland"))
        ? QStringLiteral("WAYLAND_DISPLAY is not set")
        : QStringLiteral("DISPLAY is not set");
}

} // namespace

int main(int argc, char **argv)
{
    CommandLine commandLine;
    if (!commandLine.parse(CommandLine::argumentsOf(argc, argv)))
        return failed(commandLine.errorStatus(), commandLine.error());
    if (commandLine.helpAsked() || commandLine.versionAsked())
        return tellAboutTheProgram(commandLine, argc, argv);
    if (commandLine.diffAsked())
        return commandLine.runDiff();
    if (commandLine.opensWindow()) {
        if (const QString missing = PlatformStart::missingDisplay(); !missing.isEmpty())
            return failed(CommandLine::Failed, noDisplayMessage(missing));
        Application::preferX11UnderWayland();
    } else {
        CommandLine::chooseWindowlessPlatform();
        quietMissingRuntimeFolder();
    }

    // Pure computation, started once the environment is settled and no early way out is left:
    // it runs on other cores while Qt sets itself up.
    startLoadingFontConfiguration();
    startDecodingBoardPhotograph(TMainForm::photographSize());
    // Whichever way the program ends, the photograph's worker is done before Qt is taken down.
    const auto photographFinished = qScopeGuard(finishDecodingBoardPhotograph);
    PlatformStart platformStart(
        [](const QString &display) { failed(CommandLine::Failed, noDisplayMessage(noAnswerReason(display))); },
        CommandLine::Failed);
    Application application(argc, argv);
    platformStart.finish();
    nameTheProgram();

    installFontSubstitutes();
    TMainForm MainForm;
    commandLine.makeChoices(MainForm);
    if (!commandLine.opensWindow()) {
        const QString error = commandLine.writeOutputs(MainForm);
        return error.isEmpty() ? 0 : failed(CommandLine::Failed, error);
    }
    MainForm.show();
    Application::exec();
    return 0;
}
