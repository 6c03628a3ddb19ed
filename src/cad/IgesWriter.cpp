/*
 * Builds an IGES file as one string. The first pass collects the exported elements as entities,
 * formats and splits each parameter record into cards, and numbers its first parameter card after
 * all earlier cards. The second pass writes the start card, two global cards, the directory and
 * the parameter cards, then the terminate card. The directory holds a transformation-matrix entry
 * followed by two cards per entity. Parameter card numbers are fixed in the first pass and
 * directory numbers follow entity order, so both passes must walk the entities in the same order
 * for the pointers to match.
 */
#include <charconv>
#include <cstdio>
#include <vector>

#include "cad/CadFile.h"
#include "cad/Elements.h"
#include "cad/Iges.h"
#include "cad/Settings.h"

namespace plandor {

// Maps element colours to IGES colour numbers. Several colours share a number, and any colour not
// listed gets 3.
int IgesColorNumber(TAlphaColor color) {
    switch (color) {
        case 0xFFC0C0C0:
        case 0xFFFFFFFF:
        case 0xFF808080:
            return 8;
        case 0xFFFF00FF:
        case 0xFF800080:
            return 6;
        case 0xFFFF0000:
        case 0xFF800000:
            return 2;
        case 0xFF00FFFF:
        case 0xFF008080:
            return 7;
        case 0xFF00FF00:
            return 3;
        case 0xFF000080:
        case 0xFF0000FF:
            return 4;
        case 0xFF808000:
        case 0xFFFFFF00:
            return 5;
        case 0xFF000000:
            return 0;
        default:
            return 3;
    }
}

namespace {

// Parameter data ends by column 64; columns 65-72 hold the directory back pointer.
constexpr std::size_t kParameterColumns = 64;

// Writes one card: the text, spaces up to 80 minus the sequence length, the sequence, then a
// newline. Example: 64 columns of data plus "3P0000002" get 7 spaces. Longer text is written
// unpadded past column 80, and the reader's SplitCard then takes the sequence from the end.
void Card(std::string& out, std::string_view text, std::string_view sequence) {
    out += text;
    const long pad = 80 - static_cast<long>(text.size()) - static_cast<long>(sequence.size());
    if (pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
    out += sequence;
    out += '\n';
}

std::string Sequence(char section, int number) {
    char buf[32];
    // %07d gives seven zero-padded digits, e.g. ('D', 5) yields D0000005.
    std::snprintf(buf, sizeof buf, "%c%07d", section, number);
    return buf;
}

// Right-justified eight-column directory fields.
std::string Fields(std::initializer_list<int> values) {
    std::string s;
    char buf[32];
    for (int v : values) {
        // Each value is right-justified in eight columns, e.g. 110 becomes five spaces and then
        // 110.
        std::snprintf(buf, sizeof buf, "%8d", v);
        s += buf;
    }
    return s;
}

// An exported element in directory terms: IGES type, line font, level, colour number and its
// parameter cards.
struct Entity {
    int type = 0;
    int font = 1;
    int layer = 1;
    int color = 3;
    std::vector<std::string> cards;  // parameter data, one text per card
    int firstCard = 0;               // parameter card number of the first card
};

// Splits a parameter record after delimiters so that no card holds more than 64 columns; a
// record that fits stays one card.
std::vector<std::string> SplitParameters(const std::string& record) {
    std::vector<std::string> cards;
    std::string current;
    std::size_t start = 0;
    while (start < record.size()) {
        // A token runs up to and including the next comma or semicolon. If adding it would pass 64
        // columns, the current card is closed first; with 60 columns used, a 6-column token starts
        // a new card. A single token longer than 64 columns still goes whole onto one card, since
        // current is empty then.
        std::size_t end = record.find_first_of(",;", start);
        end = end == std::string::npos ? record.size() : end + 1;
        const std::string_view token(record.data() + start, end - start);
        if (!current.empty() && current.size() + token.size() > kParameterColumns) {
            cards.push_back(std::move(current));
            current.clear();
        }
        current += token;
        start = end;
    }
    if (!current.empty()) cards.push_back(std::move(current));
    return cards;
}

// The record is the type number, then each coordinate after a comma, ending in a semicolon. Points
// write x, y, z and lines write every coordinate. Any other type is written as an arc: z, centre x
// and y, then the start and end points that ArcEndPoints derives from radius c[3] and angles c[4],
// c[5].
std::string ParameterRecord(const TElement& e) {
    const coordsx& c = e.Coords();
    std::string s;
    auto add = [&s](double v) {
        s += ',';
        AppendCoord(s, v);
    };
    switch (e.Etype()) {
        case etPoint:
            s = "116";
            add(c.c[0]), add(c.c[1]), add(c.c[2]);
            break;
        case etLine:
            s = "110";
            for (double v : c.c) add(v);
            break;
        default: {
            TDPoint start, end;
            ArcEndPoints(c.c[0], c.c[1], c.c[3], c.c[4], c.c[5], start, end);
            s = "100";
            add(c.c[2]), add(c.c[0]), add(c.c[1]), add(start.x), add(start.y), add(end.x), add(end.y);
            break;
        }
    }
    s += ';';
    return s;
}

// Our line types 0..4 (and 21..24, drawn like 1..4) are the IGES patterns; anything else would
// not fit the field or would read as a pointer, so it is written solid.
int LineFont(int linetype) {
    // Example: 22 becomes font 2, and 30 becomes 10 and then 1; -1 also becomes 1.
    const int font = linetype > 20 ? linetype - 20 : linetype;
    return font >= 0 && font <= 5 ? font : 1;
}

// The start card holds plain text: control characters would break the card, and a cut may not
// leave half a UTF-8 character at its beginning.
std::string StartText(const std::string& fileName) {
    std::string_view name(fileName);
    // Only the last 70 bytes of a long name are kept. Continuation bytes (10xxxxxx) at the new
    // front are dropped so the text starts on a character boundary.
    if (name.size() > 70) {
        name.remove_prefix(name.size() - 70);
        while (!name.empty() && (static_cast<unsigned char>(name.front()) & 0xC0) == 0x80)
            name.remove_prefix(1);
    }
    std::string text(name);
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return text;
}

}  // namespace

std::string WriteIges(const TElements& elements, const TSettings& settings, const std::string& fileName) {
    std::vector<Entity> entities;
    // Parameter card 1 is the matrix, so the first entity's record starts at card 2.
    int parameterCards = 1;  // the transformation matrix's card
    for (const TElement& e : elements.Items()) {
        const int type = e.Etype();
        if (type != etPoint && type != etLine && type != etArc) continue;
        if (e.Deleted()) continue;  // soft-deleted originals of a modified drawing are not part of it
        const int layer = e.Layer();
        // Layers outside 0..254 are skipped before visible_layer is indexed.
        if (layer < 0 || layer >= kLayerCount || !settings.visible_layer[static_cast<std::size_t>(layer)])
            continue;
        Entity entity;
        entity.type = type == etPoint ? 116 : type == etLine ? 110 : 100;
        entity.font = LineFont(e.linetype());
        entity.layer = layer;
        entity.color = IgesColorNumber(e.LineColor());
        entity.cards = SplitParameters(ParameterRecord(e));
        // Example: records of 1 and 2 cards get firstCard 2 and 3, leaving parameterCards at 4.
        entity.firstCard = parameterCards + 1;
        parameterCards += static_cast<int>(entity.cards.size());
        entities.push_back(std::move(entity));
    }

    std::string out;
    out.reserve(400 + entities.size() * 260);
    Card(out, StartText(fileName), "S0000001");

    const int unit = ExportUnit(settings);
    // Unit 2 writes flag 2 with "MM", unit 1 writes flag 10 with "CM", and anything else writes
    // flag 1 with "INCH". The reader recognises only "2HMM".
    const char* flag = unit == 2 ? "2" : unit == 1 ? "10" : "1";
    const char* name = unit == 2 ? "2HMM" : unit == 1 ? "2HCM" : "4HINCH";
    Card(out, std::string("1H,,1H;,,,6HVARNEL,1H1,16,8,24,8,56,,1.,") + flag + "," + name + ",1,0.01,",
         "G0000001");
    Card(out, "13H850101.010000,1.000000000E-04,100.,,;", "G0000002");

    // Directory cards 1 and 2 are the type 124 matrix, whose data is parameter card 1. Each entity
    // then takes the next two cards, so the k-th entity starts at card 2k+1.
    Card(out, Fields({124, 1, 1, 1, 1}) + "        " + Fields({0}), "00000000D0000001");
    Card(out, Fields({124, 0, 3, 1}), "D0000002");
    int card = 2;
    for (const Entity& e : entities) {
        ++card;
        // Font goes in the fourth and level in the fifth field, i.e. columns 25-32 and 33-40,
        // where the reader looks. The second card puts colour in columns 17-24.
        Card(out, Fields({e.type, e.firstCard, 1, e.font, e.layer, 0, 0}), "00000000" + Sequence('D', card));
        ++card;
        Card(out, Fields({e.type, 0, e.color, static_cast<int>(e.cards.size()), 0}), Sequence('D', card));
    }
    // The last directory sequence number, 2 + 2 × entities, is written to the terminate card.
    const int directoryCards = card;

    Card(out, "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;", "1P0000001");
    // Tracks each entity's first directory card (3, 5, 7, ...) in the same order as above.
    // Prefixed to the sequence, it lands right-justified against column 72 through Card's padding.
    int directory = 1;
    for (const Entity& e : entities) {
        directory += 2;
        int number = e.firstCard;
        for (const std::string& text : e.cards)
            Card(out, text, std::to_string(directory) + Sequence('P', number++));
    }

    char terminate[64];
    // Counts of start, global, directory and parameter cards.
    std::snprintf(terminate, sizeof terminate, "S0000001G0000002D%07dP%07d", directoryCards, parameterCards);
    Card(out, terminate, "T0000001");
    return out;
}

}  // namespace plandor
