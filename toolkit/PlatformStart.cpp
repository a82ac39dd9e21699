/*
 * Holds back Qt's messages during platform start, so that a failure to reach a display can be told
 * in the program's own way before the process ends. The constructor installs the holding handler;
 * finish() restores the earlier one and replays what was held. A separate filter drops one known
 * warning and passes the rest on. Message handlers are plain functions, so their state lives in
 * statics shared by the whole process.
 */
#include "PlatformStart.h"

#include <QList>

#include <algorithm>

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

// How the X11 and the Wayland plugin say that no display answers, before Qt's fatal message.
bool tellsOfNoDisplay(const HeldMessage &message)
{
    return message.text.contains(QLatin1String("could not connect to display"))
        || message.text.contains(QLatin1String("Failed to create wl_display"));
}

void passOnHeldMessages()
{
    HoldingState &state = holding();
    for (const HeldMessage &message : std::as_const(state.held)) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        state.previous(message.type, context, message.text);
    }
    state.held.clear();
}

// Any other fatal message (a platform that does not exist, say) is Qt's to tell, as it does.
void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    HoldingState &state = holding();
    if (type == QtFatalMsg) {
        if (std::any_of(state.held.cbegin(), state.held.cend(), tellsOfNoDisplay)) {
            state.tell(displayName());
            // _exit() runs no static destructors or atexit handlers and flushes no stdio buffers,
            // so tell must have written its text out by itself.
            _exit(state.status);
        }
        // The held messages came earlier, so they go out before the fatal one.
        passOnHeldMessages();
        state.previous(type, context, text);
        return;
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
    // A platform chosen by the user may need no display at all, such as offscreen, so none is
    // called missing.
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

void PlatformStart::finish()
{
    HoldingState &state = holding();
    // Null again after the first finish(), so a repeated call changes nothing.
    if (!state.previous)
        return;
    // Restored before the replay, so that a message logged meanwhile is not added to the list
    // being walked.
    qInstallMessageHandler(state.previous);
    passOnHeldMessages();
    state.previous = nullptr;
}

void quietMissingRuntimeFolder()
{
    // Call once: a second call would store the filter as its own predecessor, and it would then
    // call itself without end.
    handlerBeforeQuieting() = qInstallMessageHandler(dropRuntimeFolderNote);
}
