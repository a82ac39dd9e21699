#pragma once
// The search for installed cards: each card the driver library counts is asked for its line;
// the cards with a line are the ones found. A function of its inputs, apart from any widget.

#include <QString>
#include <functional>

// Asks lineOf for the line of each card from 0 to cards - 1, in order, and hands every line that
// is not empty to found. Returns whether any line was found; none when cards is 0 or less.
bool FindCards(int cards, const std::function<QString(int card)> &lineOf,
               const std::function<void(const QString &line)> &found);
