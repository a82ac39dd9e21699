/*
 * Builds the event under its fixed type and stores its number.
 */
#include "StartTourEvent.h"

TStartTourEvent::TStartTourEvent(int wParam)
    : QEvent(EventType)
    , FWParam(wParam)
{
}
