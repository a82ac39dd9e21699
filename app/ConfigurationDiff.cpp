/*
 * Turns two configurations into the shunt and switch settings each one needs, compares these item
 * by item, and words what differs. The comparison is of hardware settings, so two choices that
 * need the same shunts give no line.
 */
#include "ConfigurationDiff.h"

#include "BoardParts.h"
#include "ConfigurationFile.h"

using namespace Qt::StringLiterals;

namespace {

// The jumper's own label for the state is added when it has one: "upper pins (label)", otherwise
// plain "upper pins".
QString pinsInWords(const BoardJumper &jumper, TJumperState state)
{
    const QString pins = state == jsRight ? u"upper pins"_s : state == jsLeft ? u"lower pins"_s : u"no pins"_s;
    const QString label = jumper.labelFor(state);
    return label.isEmpty() ? pins : u"%1 (%2)"_s.arg(pins, label);
}

QString switchInWords(QChar bit)
{
    return bit == u'1' ? u"ON"_s : u"OFF"_s;
}

QString noteInWords(const QString &note)
{
    return note.isEmpty() ? u"(none)"_s : ConfigurationFile::quotedText(note);
}

} // namespace

QStringList configurationChanges(const BoardConfiguration &from, const BoardConfiguration &to)
{
    QStringList changes;
    const auto fromShunts = BoardParts::ShuntsFor(from);
    const auto toShunts = BoardParts::ShuntsFor(to);
    // One index serves both shunt lists and Jumpers(), so the three must keep the same order.
    for (std::size_t i = 0; i < fromShunts.size(); ++i) {
        if (fromShunts[i] == toShunts[i])
            continue;
        const BoardJumper &jumper = BoardParts::Jumpers()[i];
        changes << u"%1: move the shunt from the %2 to the %3"_s.arg(jumper.nameOn(BoardParts::AllPorts()),
                                                                    pinsInWords(jumper, fromShunts[i]),
                                                                    pinsInWords(jumper, toShunts[i]));
    }
    const QString fromSwitches = BoardParts::DipSwitchesFor(from.stackPosition);
    const QString toSwitches = BoardParts::DipSwitchesFor(to.stackPosition);
    for (qsizetype i = 0; i < fromSwitches.size(); ++i) {
        if (fromSwitches[i] != toSwitches[i]) {
            // Switches count from 1 on the board: index 1 is told as switch 2.
            changes << u"%1: switch %2 from %3 to %4"_s.arg(BoardParts::DipSwitchName).arg(i + 1).arg(
                switchInWords(fromSwitches[i]), switchInWords(toSwitches[i]));
        }
    }
    // Each tuple holds the name shown, the text before and the text after.
    const std::array notes{std::tuple{u"Label"_s, from.notes.label, to.notes.label},
                           std::tuple{u"Site"_s, from.notes.site, to.notes.site},
                           std::tuple{u"Note"_s, from.notes.note, to.notes.note}};
    for (const auto &[name, before, after] : notes) {
        // The values go in with one arg call, so a "%3" typed in a note stays text and is not
        // filled in.
        if (before != after)
            changes << u"%1: %2 -> %3"_s.arg(name, noteInWords(before), noteInWords(after));
    }
    return changes;
}
