#pragma once
// The program's own message that asks the board image to take its First highlight through
// the guided tour. Sent synchronously by the help window's Start button.

#include <QEvent>

class TStartTourEvent : public QEvent
{
public:
    // WM_STARTTOUR, message number $04A2 counted from the start of the program's own range.
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 0x04A2);

    explicit TStartTourEvent(int wParam = 0);

    // Passed on to the highlight as its Forwarded flag; the help window sends 0.
    int wParam() const { return FWParam; }

private:
    int FWParam;
};
