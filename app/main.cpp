#include "Application.h"
#include "BoardPhotograph.h"
#include "CommandLine.h"
#include "Fonts.h"
#include "StartupPhase.h"
#include "template.h"

#include <QScopeGuard>
#include <QTextStream>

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
    QTextStream(stderr) << "settings: " << message << Qt::endl;
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // Pure computation, started first: it runs on other cores while Qt sets itself up.
    startLoadingFontConfiguration();
    startDecodingBoardPhotograph(TMainForm::photographSize());
    // Without a display the window's platform cannot even start: what needs no window must not
    // ask for one.
    if (CommandLine::needsNoWindow(argumentList(argc, argv)))
        CommandLine::chooseWindowlessPlatform();
    Application::preferX11UnderWayland();
    Application application(argc, argv);
    // Whichever way the program ends, the photograph's worker is done before Qt is taken down.
    const auto photographFinished = qScopeGuard(finishDecodingBoardPhotograph);
    Application::setApplicationName(QStringLiteral("Settings"));
    Application::setApplicationVersion(QStringLiteral(SETTINGS_VERSION));

    CommandLine commandLine;
    if (!commandLine.parse(Application::arguments()))
        return failed(CommandLine::BadArguments, commandLine.error());
    QTextStream output(stdout);
    if (commandLine.helpAsked()) {
        output << commandLine.helpText() << Qt::flush;
        return 0;
    }
    if (commandLine.versionAsked()) {
        output << Application::applicationName() << ' ' << Application::applicationVersion() << Qt::endl;
        return 0;
    }

    installFontSubstitutes();
    TMainForm MainForm;
    if (const QString error = commandLine.makeChoices(MainForm); !error.isEmpty())
        return failed(CommandLine::BadArguments, error);
    if (!commandLine.opensWindow()) {
        const QString error = commandLine.writeOutputs(MainForm, output);
        return error.isEmpty() ? 0 : failed(CommandLine::WriteFailed, error);
    }
    MainForm.show();
    Application::exec();
    return 0;
}
