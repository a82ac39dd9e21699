#include "PlatformStart.h"

#include <QList>

#include <unistd.h>

namespace {

// A message's context refers to texts that live only during the call: its copy keeps them.
struct HeldMessage
{
    QtMsgType type;
    QString text;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
};

struct HoldingState
{
    QtMessageHandler previous = nullptr;
    std::function<void(const QString &)> tell;
    int status = 1;
    QList<HeldMessage> held;
};

HoldingState &holding()
{
    static HoldingState state;
    return state;
}

QString displayName()
{
    if (const QString x = qEnvironmentVariable("DISPLAY"); !x.isEmpty())
        return x;
    return qEnvironmentVariable("WAYLAND_DISPLAY");
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    HoldingState &state = holding();
    if (type == QtFatalMsg) {
        state.tell(displayName());
        _exit(state.status);
    }
    state.held.append({type, text, context.file, context.line, context.function, context.category});
}

QtMessageHandler &handlerBeforeQuieting()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

void dropRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    handlerBeforeQuieting()(type, context, text);
}

} // namespace

QString PlatformStart::missingDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("DISPLAY is not set");
}

PlatformStart::PlatformStart(std::function<void(const QString &display)> tell, int status)
{
    HoldingState &state = holding();
    state.tell = std::move(tell);
    state.status = status;
    state.previous = qInstallMessageHandler(holdMessage);
}

PlatformStart::~PlatformStart()
{
    HoldingState &state = holding();
    qInstallMessageHandler(state.previous);
    for (const HeldMessage &message : std::as_const(state.held)) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        state.previous(message.type, context, message.text);
    }
    state.held.clear();
}

void quietMissingRuntimeFolder()
{
    handlerBeforeQuieting() = qInstallMessageHandler(dropRuntimeFolderNote);
}
