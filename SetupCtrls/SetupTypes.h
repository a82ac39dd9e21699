#pragma once
// The enumerations that the setting controls and the board content share.

#include <QtGlobal>

// Where a three-pin jumper's shunt sits: removed, on pin 1 and the middle pin, or on the
// middle pin and pin 3.
enum TJumperState : quint8 { jsOpen, jsLeft, jsRight };

// How a drawn setting control turns its horizontal picture: not at all, a half turn, a quarter
// turn counter-clockwise, a quarter turn clockwise.
enum TOrientationType : quint8 { otUp, otDown, otLeft, otRight };

// Whether a jumper's base has a black outline.
enum TBorderStyle : quint8 { bsNone, bsSingle };
