#pragma once

// Maps the font families that the layout names to families that Debian installs with the
// program (fonts-liberation2, fonts-dejavu-core), chosen for similar widths so that every
// laid-out text fits its box. Call once, before the first widget is created.
void installFontSubstitutes();
