#pragma once
// The texts a highlight makes of its title: the popup's caption and the stem of its menu
// items' names. Functions of the title alone, apart from any widget.

#include <QString>

// The title without any "&".
QString MakeCaptionText(const QString &title);
// The title made an identifier: the title itself when it is one, otherwise its characters that
// can stand in an identifier from the first letter or "_" on; empty when there is none.
QString MakeNameText(const QString &title);
