// Run-time binding of the maker's driver library: loaded once when installed, never unloaded.
#pragma once

#include <cstdint>

// The names of the entry points bound for board code, exactly as the library exports them, in
// the order they are looked up (after GetNumCards): ENTRY(name) for each. With GetNumCards they
// are the 33 names the program binds.
#define TLVWDM_OPAQUE_ENTRY_POINTS(ENTRY) \
    ENTRY(QueryCardInfo) \
    ENTRY(QueryBARBase) \
    ENTRY(WaitForIRQ) \
    ENTRY(COSWaitForIRQ) \
    ENTRY(WDGHandleIRQ) \
    ENTRY(AbortRequest) \
    ENTRY(CloseCard) \
    ENTRY(WDGInit) \
    ENTRY(WDGSetTimeout) \
    ENTRY(WDGSetResetDuration) \
    ENTRY(WDGPet) \
    ENTRY(WDGReadTemp) \
    ENTRY(WDGReadStatus) \
    ENTRY(WDGStart) \
    ENTRY(WDGStop) \
    ENTRY(EmergencyReboot) \
    ENTRY(InPortB) \
    ENTRY(OutPortB) \
    ENTRY(InPort) \
    ENTRY(OutPort) \
    ENTRY(InPortL) \
    ENTRY(OutPortL) \
    ENTRY(InPortDWord) \
    ENTRY(OutPortDWord) \
    ENTRY(RelInPortB) \
    ENTRY(RelOutPortB) \
    ENTRY(RelInPort) \
    ENTRY(RelOutPort) \
    ENTRY(RelInPortL) \
    ENTRY(RelOutPortL) \
    ENTRY(RelInPortDWord) \
    ENTRY(RelOutPortDWord)

namespace TLVWDM {

// The only entry point the program calls: the number of installed cards, 0 or less for none.
using CardCountFunction = std::int32_t (*)();
// Entry points bound for board code; their arguments and results belong to that code.
using OpaqueEntryPoint = void (*)();

// True once the library is loaded and every entry point below was found.
inline bool DriverReady = false;

// Empty until bound; an entry the library lacks stays empty.
inline CardCountFunction GetNumCards = nullptr;
#define TLVWDM_DECLARE_ENTRY_POINT(name) inline OpaqueEntryPoint name = nullptr;
TLVWDM_OPAQUE_ENTRY_POINTS(TLVWDM_DECLARE_ENTRY_POINT)
#undef TLVWDM_DECLARE_ENTRY_POINT

// Loads the library and binds every entry point by its exact name; does nothing once
// DriverReady is true. Without a library everything stays as it was: not ready, all empty.
// Needs the application object (the program's own folder is searched first).
void LoadDriverLibrary();

} // namespace TLVWDM
