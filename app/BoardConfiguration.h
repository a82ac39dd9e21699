#pragma once
// One board's configuration as a value: the mode, the termination, the stack position and the
// free texts a person keeps with them. The window gives and takes it (TMainForm::configuration
// and apply); the command line, the sheet, the configuration file and the comparison all work on
// it. The choices read the way people type them, as the lists word them or in short forms.

#include "BoardRules.h"

#include <QString>
#include <QStringList>

#include <optional>

// Texts that tell one board's set-up from another's; any Unicode, line breaks too.
struct BoardNotes
{
    QString label{};
    QString site{};
    QString note{};

    bool operator==(const BoardNotes &) const = default;
};

struct BoardConfiguration
{
    BoardRules::Mode mode = BoardRules::StartupMode;
    // An index into the terminations the mode offers (BoardRules::TerminationsOffered); RS-232
    // offers only "No Termination".
    int termination = BoardRules::NoTermination;
    // The stack position, 0 to 3 (not the index in the position list).
    int stackPosition = 0;
    BoardNotes notes{};

    bool operator==(const BoardConfiguration &) const = default;

    // As the lists word them: "2-Wire RS-485", "Termination", "Position 2".
    QString modeName() const;
    QString terminationName() const;
    QString positionName() const;
};

// The choices as people type them: case, spaces, hyphens and other punctuation do not count, so
// "rs-232", "RS 232" and "RS232" are one mode.
namespace ChoiceWords {

std::optional<BoardRules::Mode> modeNamed(const QString &text);
// An index into the terminations the mode offers.
std::optional<int> terminationNamed(BoardRules::Mode mode, const QString &text);
// The stack position: "2", "Position 2" or the list's wording. A sign is no position.
std::optional<int> stackPositionNamed(const QString &text);

// What may be given, quoted, for a message: "RS-232", … (or RS232, …).
QString modesAllowed();
QString terminationsAllowed(BoardRules::Mode mode);
QString positionsAllowed();
// A value quoted as messages show it.
QString quoted(const QString &text);

} // namespace ChoiceWords
