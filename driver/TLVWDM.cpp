#include "TLVWDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <algorithm>
#include <iterator>

namespace TLVWDM {
namespace {

struct Binding
{
    const char *name;
    OpaqueEntryPoint *entry;
};

#define TLVWDM_BINDING(name) Binding{#name, &name},
const Binding opaqueBindings[] = {TLVWDM_OPAQUE_ENTRY_POINTS(TLVWDM_BINDING)};
#undef TLVWDM_BINDING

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
        && std::all_of(std::begin(opaqueBindings), std::end(opaqueBindings),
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
