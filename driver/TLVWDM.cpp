#include "TLVWDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <algorithm>
#include <array>

namespace TLVWDM {
namespace {

struct Binding
{
    const char *name;
    OpaqueEntryPoint *entry;
};

// Looked up in this order, after GetNumCards.
const std::array<Binding, 32> opaqueBindings = {{
    {"QueryCardInfo", &QueryCardInfo},
    {"QueryBARBase", &QueryBARBase},
    {"WaitForIRQ", &WaitForIRQ},
    {"COSWaitForIRQ", &COSWaitForIRQ},
    {"WDGHandleIRQ", &WDGHandleIRQ},
    {"AbortRequest", &AbortRequest},
    {"CloseCard", &CloseCard},
    {"WDGInit", &WDGInit},
    {"WDGSetTimeout", &WDGSetTimeout},
    {"WDGSetResetDuration", &WDGSetResetDuration},
    {"WDGPet", &WDGPet},
    {"WDGReadTemp", &WDGReadTemp},
    {"WDGReadStatus", &WDGReadStatus},
    {"WDGStart", &WDGStart},
    {"WDGStop", &WDGStop},
    {"EmergencyReboot", &EmergencyReboot},
    {"InPortB", &InPortB},
    {"OutPortB", &OutPortB},
    {"InPort", &InPort},
    {"OutPort", &OutPort},
    {"InPortL", &InPortL},
    {"OutPortL", &OutPortL},
    {"InPortDWord", &InPortDWord},
    {"OutPortDWord", &OutPortDWord},
    {"RelInPortB", &RelInPortB},
    {"RelOutPortB", &RelOutPortB},
    {"RelInPort", &RelInPort},
    {"RelOutPort", &RelOutPort},
    {"RelInPortL", &RelInPortL},
    {"RelOutPortL", &RelOutPortL},
    {"RelInPortDWord", &RelInPortDWord},
    {"RelOutPortDWord", &RelOutPortDWord},
}};

// Lives until the process ends and is never unloaded, so bound entry points stay callable.
QLibrary &driverLibrary()
{
    static QLibrary library;
    return library;
}

bool loadFromOwnFolder(QLibrary &library)
{
    const QString ownFolder = QCoreApplication::applicationDirPath();
    if (!QDir::isAbsolutePath(ownFolder))
        return false;
    library.setFileName(QDir(ownFolder).filePath(QStringLiteral("TLVWDM")));
    return library.load();
}

// A bare name goes through the dynamic linker's search (LD_LIBRARY_PATH, RUNPATH, the cache),
// which never looks in the current directory; QLibrary adds the platform's prefix and suffix.
bool loadFromLinkerSearch(QLibrary &library)
{
    library.setFileName(QStringLiteral("TLVWDM"));
    return library.load();
}

// Only an absolute path or a bare name is ever tried: a relative path would pick up whatever
// library sits in the current directory.
bool loadDriverLibraryFile(QLibrary &library)
{
    return loadFromOwnFolder(library) || loadFromLinkerSearch(library);
}

bool everyEntryBound()
{
    return GetNumCards != nullptr
        && std::all_of(opaqueBindings.begin(), opaqueBindings.end(),
                       [](const Binding &binding) { return *binding.entry != nullptr; });
}

void bindEntryPoints(QLibrary &library)
{
    GetNumCards = reinterpret_cast<CardCountFunction>(library.resolve("GetNumCards"));
    for (const Binding &binding : opaqueBindings)
        *binding.entry = library.resolve(binding.name);
}

} // namespace

void LoadDriverLibrary()
{
    if (DriverReady)
        return;
    QLibrary &library = driverLibrary();
    // A library that lacked an entry point stays loaded; binding again must not load another copy.
    if (!library.isLoaded() && !loadDriverLibraryFile(library))
        return;
    bindEntryPoints(library);
    DriverReady = everyEntryBound();
}

} // namespace TLVWDM
