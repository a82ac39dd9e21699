/*
 * Passes each line on before asking for the next card; an empty line is skipped without ending the
 * search.
 */
#include "CardSearch.h"

bool FindCards(int cards, const std::function<QString(int card)> &lineOf,
               const std::function<void(const QString &line)> &found)
{
    bool any = false;
    for (int card = 0; card < cards; ++card) {
        const QString line = lineOf(card);
        if (!line.isEmpty()) {
            found(line);
            any = true;
        }
    }
    return any;
}
