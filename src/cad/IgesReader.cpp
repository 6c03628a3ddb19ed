/*
 * Parses IGES text into elements in two passes. The first pass splits each line into a section
 * letter, a sequence number and text: global cards are joined into one string, consecutive
 * directory cards are paired into entries, and parameter cards are joined into records keyed by
 * their directory back pointer. The second pass walks the directory entries and checks that both
 * directory cards and the parameter record agree on the type. It turns each point, line and arc
 * into element arguments, taking colour, line font and level from fixed directory columns. Extents
 * are recomputed once everything is added.
 */
#include <cmath>
#include <unordered_map>
#include <vector>

#include "cad/Angles.h"
#include "cad/CadFile.h"
#include "cad/Cdl.h"
#include "cad/Elements.h"
#include "cad/Iges.h"
#include "cad/Settings.h"

namespace plandor {

namespace {

// Maps an IGES colour number to an element colour. Several numbers share one colour, and any
// number not listed, negative ones included, falls to the default.
TAlphaColor ColorFromNumber(int number) {
    switch (number) {
        case 0:
            return 0xFF000000;
        case 1:
        case 2:
        case 9:
            return 0xFFFF0000;
        case 4:
        case 13:
            return 0xFF0000FF;
        case 5:
        case 10:
            return 0xFFFFFF00;
        case 6:
        case 14:
            return 0xFFFF00FF;
        case 7:
        case 11:
            return 0xFF00FFFF;
        case 8:
        case 15:
            return 0xFFFFFFFF;
        default:
            return 0xFF00FF00;
    }
}

// Empty input counts as not a number, so a card with a blank sequence field is rejected.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Columns first..last (1-based) of a card as an integer; blank or missing reads 0.
int Column(std::string_view card, std::size_t first, std::size_t last) {
    // A card too short to reach the field reads 0. substr clamps a field that runs past the end,
    // so columns 17-24 of a 20-character card read characters 17-20.
    if (card.size() < first) return 0;
    return RoundToInt(ParseCadNumber(card.substr(first - 1, last - first + 1)));
}

struct Card {
    char section = 0;
    int sequence = 0;
    std::string_view text;  // everything before the sequence field
};

// A card ends in its section letter and seven sequence digits: in columns 73-80 normally, at the
// very end of a card that was written longer than 80 columns.
bool SplitCard(std::string_view line, Card& card) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.size() < 73) return false;
    // Example: a trimmed 85-column card has its letter at index 77, digits at 78-84, and text of
    // 77 characters. A card trimmed to fewer than 80 columns fails the size check below.
    const std::size_t at = line.size() > 80 ? line.size() - 8 : 72;
    if (line.size() < at + 8 || !AllDigits(line.substr(at + 1, 7))) return false;
    card.section = line[at];
    card.sequence = RoundToInt(ParseCadNumber(line.substr(at + 1, 7)));
    card.text = line.substr(0, at);
    return true;
}

// One directory entry. It holds the odd sequence number of its first card, which parameter cards
// name as their back pointer, and the text of both cards.
struct Directory {
    int sequence = 0;
    std::string_view first, second;
};

}  // namespace

void ReadIges(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes) {
    (void)background;  // IGES colour numbers name their colours outright
    // Without merge_cad the collection is cleared first, so a file that yields no entities leaves
    // it empty.
    if (!settings.merge_cad) elements.Clear();

    std::string global;
    std::vector<Directory> directory;
    std::unordered_map<int, std::string> parameters;  // by directory back pointer
    std::string_view pendingFirst;
    // 0 means no first card is waiting for its partner. Sequence numbers start at 1, so 0 never
    // names a real card.
    int pendingSequence = 0;

    TCadLineReader in(bytes);
    std::string_view line;
    Card card;
    while (in.Next(line)) {
        // Lines without a valid section letter and sequence are skipped; start and terminate cards
        // are ignored by the default branch.
        if (!SplitCard(line, card)) continue;
        switch (card.section) {
            case 'G':
                global += card.text;
                break;
            case 'D':
                // Directory entries are pairs starting at an odd sequence number.
                if (card.sequence % 2 == 1) {
                    pendingFirst = card.text;
                    pendingSequence = card.sequence;
                } else if (pendingSequence != 0 && card.sequence == pendingSequence + 1) {
                    directory.push_back({pendingSequence, pendingFirst, card.text});
                    pendingSequence = 0;
                }
                break;
            case 'P': {
                // Data, then the directory back pointer right before the sequence field.
                std::string_view data = card.text;
                std::size_t end = data.size();
                while (end > 0 && data[end - 1] >= '0' && data[end - 1] <= '9') --end;
                const int pointer = RoundToInt(ParseCadNumber(data.substr(end)));
                data = data.substr(0, end);
                // Cards with no pointer are dropped; continuation cards of one record are appended
                // in file order.
                if (pointer > 0) parameters[pointer] += data;
                break;
            }
            default:
                break;
        }
    }

    // Only the Hollerith unit name "2HMM" sets metric. Any other unit leaves metric_machine as it
    // was and never clears it.
    if (global.find("2HMM") != std::string::npos) settings.metric_machine = true;

    for (const Directory& d : directory) {
        const int type = Column(d.first, 1, 8);
        if (type != 116 && type != 110 && type != 100) continue;
        // The type must match in the first field of both directory cards and in the first
        // parameter field; any mismatch skips the entry.
        if (Column(d.second, 1, 8) != type) continue;
        const auto found = parameters.find(d.sequence);
        if (found == parameters.end()) continue;
        const std::string& record = found->second;
        auto f = [&record](int field) { return FieldValue(record, field, true); };
        if (RoundToInt(f(1)) != type) continue;

        TElementArgs args;
        // Colour comes from columns 17-24 of the second card. Font comes from columns 25-32 and
        // level from 33-40 of the first. Font 2 keeps linetype 2; any other font reads as 1.
        args.lineColor = ColorFromNumber(Column(d.second, 17, 24));
        args.linetype = Column(d.first, 25, 32) == 2 ? 2 : 1;
        const int level = Column(d.first, 33, 40);
        // A level of 0 or below goes to layer 1.
        args.layer = level > 0 ? level : 1;
        if (type == 116) {
            args.etype = etPoint;
            // Fields 2-4 are x, y, z; the remaining three coordinates stay 0.
            args.c = coordsx{{f(2), f(3), f(4), 0, 0, 0}};
        } else if (type == 110) {
            args.etype = etLine;
            args.c = coordsx{{f(2), f(3), f(4), f(5), f(6), f(7)}};
        } else {
            // Field 2 is the shared z, followed by centre, start and end as x,y pairs. The radius
            // is the centre-to-start distance, and the end point only sets the end angle.
            const double zt = f(2), cx = f(3), cy = f(4), sx = f(5), sy = f(6), ex = f(7), ey = f(8);
            args.etype = etArc;
            const double sa = VectorAngle(cx, cy, sx, sy);
            const double ea = VectorAngle(cx, cy, ex, ey);  // equal to sa: a full circle
            args.c = coordsx{{cx, cy, zt, std::hypot(sx - cx, sy - cy), sa, ea}};
        }
        AddElement(elements, args);
    }
    // Extents cover the whole collection, including elements kept by a merge.
    ComputeExtents(settings, elements);
}

}  // namespace plandor
