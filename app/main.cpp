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

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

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

// --help and --version need no window, no worker and no display.
int tellAboutTheProgram(const CommandLine &commandLine, int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    nameTheProgram();
    const QString text = commandLine.helpAsked()
        ? commandLine.helpText()
        : QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
    const QString error = writeToStandardOutput(text);
    return error.isEmpty() ? 0 : failed(CommandLine::Failed, error);
}

QString noDisplayMessage(const QString &why)
{
    return QStringLiteral("cannot open a display (%1); --sheet and --table work without one").arg(why);
}

} // namespace

int main(int argc, char **argv)
{
    CommandLine commandLine;
    if (!commandLine.parse(argumentList(argc, argv)))
        return failed(CommandLine::BadArguments, commandLine.error());
    if (commandLine.helpAsked() || commandLine.versionAsked())
        return tellAboutTheProgram(commandLine, argc, argv);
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
        [](const QString &display) {
            failed(CommandLine::Failed, noDisplayMessage(QStringLiteral("none answers at \"%1\"").arg(display)));
        },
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
