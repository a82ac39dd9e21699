#pragma once
// What a panel gives the settings sheet: its drawn controls as its popup shows them, and its
// jumpers in words, each named as the drawing beside it shows it, so that a technician finds
// it on the board.

#include "SheetContent.h"

class TRadioPanel;

// The jumpers, the switches and the labels: the radio group and the lists are told in words.
SheetPanel sheetPanel(const TRadioPanel &panel);

// The panel's jumpers by rows from the top, each row from left to right. A jumper under a
// column's letter is named "<kind> <letter>, row <n>"; one with a caption on its row by the
// caption ("RX Term B"); others by their names for screen readers.
QList<QList<SheetJumper>> jumperRows(const TRadioPanel &panel, const QString &kind);
