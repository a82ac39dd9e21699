// A stand-in for the maker's driver library: every entry point the program binds, with a card
// count the test chooses through FAKE_TLVWDM_CARDS (read at each call; unset means none).
#include <cstdint>
#include <cstdlib>

extern "C" std::int32_t GetNumCards()
{
    const char *cards = std::getenv("FAKE_TLVWDM_CARDS");
    return cards ? static_cast<std::int32_t>(std::strtol(cards, nullptr, 10)) : 0;
}

// The program binds these but never calls them.
#define FAKE_ENTRY_POINT(name) \
    extern "C" void name() {}

FAKE_ENTRY_POINT(QueryCardInfo)
FAKE_ENTRY_POINT(QueryBARBase)
FAKE_ENTRY_POINT(WaitForIRQ)
FAKE_ENTRY_POINT(COSWaitForIRQ)
FAKE_ENTRY_POINT(WDGHandleIRQ)
FAKE_ENTRY_POINT(AbortRequest)
FAKE_ENTRY_POINT(CloseCard)
FAKE_ENTRY_POINT(WDGInit)
FAKE_ENTRY_POINT(WDGSetTimeout)
FAKE_ENTRY_POINT(WDGSetResetDuration)
#ifndef FAKE_TLVWDM_WITHOUT_WDGPET
FAKE_ENTRY_POINT(WDGPet)
#endif
FAKE_ENTRY_POINT(WDGReadTemp)
FAKE_ENTRY_POINT(WDGReadStatus)
FAKE_ENTRY_POINT(WDGStart)
FAKE_ENTRY_POINT(WDGStop)
FAKE_ENTRY_POINT(EmergencyReboot)
FAKE_ENTRY_POINT(InPortB)
FAKE_ENTRY_POINT(OutPortB)
FAKE_ENTRY_POINT(InPort)
FAKE_ENTRY_POINT(OutPort)
FAKE_ENTRY_POINT(InPortL)
FAKE_ENTRY_POINT(OutPortL)
FAKE_ENTRY_POINT(InPortDWord)
FAKE_ENTRY_POINT(OutPortDWord)
FAKE_ENTRY_POINT(RelInPortB)
FAKE_ENTRY_POINT(RelOutPortB)
FAKE_ENTRY_POINT(RelInPort)
FAKE_ENTRY_POINT(RelOutPort)
FAKE_ENTRY_POINT(RelInPortL)
FAKE_ENTRY_POINT(RelOutPortL)
FAKE_ENTRY_POINT(RelInPortDWord)
FAKE_ENTRY_POINT(RelOutPortDWord)
