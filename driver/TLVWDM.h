// Run-time binding of the maker's driver library: loaded once when installed, never unloaded.
#pragma once

#include <cstdint>

namespace TLVWDM {

// The only entry point the program calls: the number of installed cards, 0 or less for none.
using CardCountFunction = std::int32_t (*)();
// Entry points bound for board code; their arguments and results belong to that code.
using OpaqueEntryPoint = void (*)();

// True once the library is loaded and every entry point below was found.
inline bool DriverReady = false;

// Empty until bound; an entry the library lacks stays empty.
inline CardCountFunction GetNumCards = nullptr;
inline OpaqueEntryPoint QueryCardInfo = nullptr;
inline OpaqueEntryPoint QueryBARBase = nullptr;
inline OpaqueEntryPoint WaitForIRQ = nullptr;
inline OpaqueEntryPoint COSWaitForIRQ = nullptr;
inline OpaqueEntryPoint WDGHandleIRQ = nullptr;
inline OpaqueEntryPoint AbortRequest = nullptr;
inline OpaqueEntryPoint CloseCard = nullptr;
inline OpaqueEntryPoint WDGInit = nullptr;
inline OpaqueEntryPoint WDGSetTimeout = nullptr;
inline OpaqueEntryPoint WDGSetResetDuration = nullptr;
inline OpaqueEntryPoint WDGPet = nullptr;
inline OpaqueEntryPoint WDGReadTemp = nullptr;
inline OpaqueEntryPoint WDGReadStatus = nullptr;
inline OpaqueEntryPoint WDGStart = nullptr;
inline OpaqueEntryPoint WDGStop = nullptr;
inline OpaqueEntryPoint EmergencyReboot = nullptr;
inline OpaqueEntryPoint InPortB = nullptr;
inline OpaqueEntryPoint OutPortB = nullptr;
inline OpaqueEntryPoint InPort = nullptr;
inline OpaqueEntryPoint OutPort = nullptr;
inline OpaqueEntryPoint InPortL = nullptr;
inline OpaqueEntryPoint OutPortL = nullptr;
inline OpaqueEntryPoint InPortDWord = nullptr;
inline OpaqueEntryPoint OutPortDWord = nullptr;
inline OpaqueEntryPoint RelInPortB = nullptr;
inline OpaqueEntryPoint RelOutPortB = nullptr;
inline OpaqueEntryPoint RelInPort = nullptr;
inline OpaqueEntryPoint RelOutPort = nullptr;
inline OpaqueEntryPoint RelInPortL = nullptr;
inline OpaqueEntryPoint RelOutPortL = nullptr;
inline OpaqueEntryPoint RelInPortDWord = nullptr;
inline OpaqueEntryPoint RelOutPortDWord = nullptr;

// Loads the library and binds every entry point by its exact name; does nothing once
// DriverReady is true. Without a library everything stays as it was: not ready, all empty.
// Needs the application object (the program's own folder is searched first).
void LoadDriverLibrary();

} // namespace TLVWDM
