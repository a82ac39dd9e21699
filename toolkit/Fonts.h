#pragma once

// Starts reading the system's font configuration on a worker thread. Reading it is most of the
// first font look-up and needs no Qt, so the program starts it at entry and it runs while Qt
// sets itself up; installFontSubstitutes() waits for it to finish.
void startLoadingFontConfiguration();

// Maps the font families that the layout names to families that Debian installs with the
// program (fonts-liberation2, fonts-dejavu-core), chosen for similar widths so that every
// laid-out text fits its box, and lets the installed substitute answer to the layout's name.
// Call once, after the application object is made and before the first widget is.
void installFontSubstitutes();
