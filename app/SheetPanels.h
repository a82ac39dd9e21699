#pragma once
// What a panel gives the settings sheet: its drawn controls as its popup shows them, and its
// jumpers in words, named as the board names them on each port, so that a technician finds
// every port's jumpers on the board from a drawing of some of them.

#include "SheetContent.h"

class TOrientedControl;
class TMainForm;
class TRadioPanel;

// The jumpers, the switches and the labels: the radio group and the lists are told in words.
SheetPanel sheetPanel(const TRadioPanel &panel);

// The jumpers every port carries, one of each from the top of the panel's drawing down, each row
// from left to right, named as the window's layout names them ("Mode jumper %1, row 1", "RX
// Term %1"). Jumpers of one name drawn for several ports are one, drawn on those ports.
QList<SheetJumper> portJumpers(const TMainForm &form, const TRadioPanel &panel);

// "As drawn, switch 1 is at the top and ON at the right": where the switch's picture, turned as
// it is on screen, puts its first switch and the end its knobs go to when on.
QString switchPlaces(const TOrientedControl &dipSwitch);
