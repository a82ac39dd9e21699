#pragma once
// What to change on a board set up as one configuration to set it up as another, in the board's
// own words: the shunts to move, named as the sheet names the jumpers, the DIP switches to turn,
// then the free texts that differ.

#include "BoardConfiguration.h"

#include <QStringList>

// One line a change: "Mode jumper A–H, row 3: move the shunt from the upper pins (422 or 4-wire
// 485) to the lower pins (232 or 2-wire 485)", "DIP switch: switch 2 from ON to OFF",
// "Label: "Rack 1" -> "Rack 2"". None when the two match.
QStringList configurationChanges(const BoardConfiguration &from, const BoardConfiguration &to);
