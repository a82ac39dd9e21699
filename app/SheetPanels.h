#pragma once
// What a panel gives the settings sheet: its drawn controls as its popup shows them, and its
// jumpers in words, named as the board names them on each port, so that a technician finds
// every port's jumpers on the board from a drawing of some of them.

#include "SheetContent.h"

class TOrientedControl;
class TRadioPanel;

// The jumpers, the switches and the labels: the radio group and the lists are told in words.
SheetPanel sheetPanel(const TRadioPanel &panel);

// The jumpers every port carries, one of each from the top of the panel's drawing down, each row
// from left to right. A jumper under a port's letter ("G") is named "<kind> <port>, row <n>";
// others by the caption on their row, whose last word is the port's letter ("RX Term B").
// Jumpers of one name drawn for several ports are one, drawn on those ports.
QList<SheetJumper> portJumpers(const TRadioPanel &panel, const QString &kind);

// "As drawn, switch 1 is at the top and ON at the right": where the switch's picture, turned as
// it is on screen, puts its first switch and the end its knobs go to when on.
QString switchPlaces(const TOrientedControl &dipSwitch);
