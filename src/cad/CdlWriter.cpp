/*
 * Writes elements as CDL text, one record per line. First comes a VIEW record for each used
 * orientation slot 1..4, then one record per element of a supported type that is not deleted and
 * lies on a visible layer. Each record is a padded keyword followed by comma-separated numbers in
 * the field positions the CDL reader expects.
 */
#include <charconv>

#include "cad/CadFile.h"
#include "cad/Cdl.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor {

int CdlColorCode(TAlphaColor color) {
    // Each listed value is the kColors entry at that index in CdlColorFromCode, so these colours
    // survive a write and read unchanged. Any other value, including entry 10 itself, falls to
    // code 10.
    switch (color) {
        case 0xFF000000:
            return 0;
        case 0xFF008000:
            return 1;
        case 0xFF800000:
            return 2;
        case 0xFF808000:
            return 3;
        case 0xFFFFFF00:
            return 4;
        case 0xFF008080:
            return 5;
        case 0xFF800080:
            return 6;
        case 0xFF808080:
            return 7;
        case 0xFF000080:
            return 8;
        case 0xFF0000FF:
            return 9;
        case 0xFF00FFFF:
            return 11;
        case 0xFFFF0000:
            return 12;
        case 0xFFFF00FF:
            return 13;
        case 0xFFC0C0C0:
            return 14;
        case 0xFFFFFFFF:
            return 15;
        default:
            return 10;
    }
}

namespace {

// 24 bytes hold any long long in decimal, which is at most 20 characters including the sign.
void Int(std::string& out, long long value) {
    char buf[24];
    out += ',';
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void Coord(std::string& out, double value, bool first = false) {
    if (!first) out += ',';
    AppendCoord(out, value);
}

// General format, up to 15 significant digits, "." as decimal point.
void General(std::string& out, double value) {
    out += ',';
    // Writing zero directly keeps -0 from coming out as "-0". A conversion error also writes 0.
    if (value == 0) {  // also -0
        out += '0';
        return;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (res.ec != std::errc())
        out += '0';
    else
        out.append(buf, res.ptr);
}

}  // namespace

std::string WriteCdl(const TElements& elements, const TSettings& settings) {
    std::string out;
    // The slot digit follows the padded keyword, so the reader finds it as field 1 once the
    // keyword and spaces are stripped.
    for (int n = 1; n <= 4; ++n) {
        const tdarcview& v = settings.arc_view[static_cast<std::size_t>(n)];
        if (!v.used) continue;
        out += "VIEW   ";
        out += static_cast<char>('0' + n);
        for (double value : {v.ax, v.bx, v.cx, v.ay, v.by, v.cy, v.az, v.bz, v.cz}) General(out, value);
        out += '\n';
    }
    for (const TElement& e : elements.Items()) {
        if (e.Deleted()) continue;
        const int layer = e.Layer();
        // The range check runs first so that visible_layer is never indexed out of range.
        if (layer < 0 || layer >= kLayerCount || !settings.visible_layer[static_cast<std::size_t>(layer)])
            continue;
        const coordsx& c = e.Coords();
        const int color = CdlColorCode(e.LineColor());
        switch (e.Etype()) {
            case etPoint:
                out += "POINT  ";
                Coord(out, c.c[0], true), Coord(out, c.c[1]), Coord(out, c.c[2]);
                Int(out, color), Int(out, layer), Int(out, e.linetype());
                break;
            case etLine:
                out += "LINE   ";
                // The first coordinate has no comma before it. "LINE
                // x1,...,z2,colour,layer,linetype,1" then puts the colour in field 7, as the
                // reader's LINE branch expects.
                Coord(out, c.c[0], true);
                for (int i = 1; i < 6; ++i) Coord(out, c.c[i]);
                Int(out, color), Int(out, layer), Int(out, e.linetype());
                out += ",1";
                break;
            case etArc:
                out += "ARC    ";
                Coord(out, c.c[0], true);
                for (int i = 1; i < 6; ++i) Coord(out, c.c[i]);
                // For arcs the view comes before the colour, matching the reader: view in field 7,
                // then colour, layer and linetype in fields 8 to 10.
                Int(out, e.view()), Int(out, color), Int(out, layer), Int(out, e.linetype());
                out += ",1";
                break;
            case etCircle:
                out += "CIRCLE ";
                Coord(out, c.c[0], true), Coord(out, c.c[1]), Coord(out, c.c[2]), Coord(out, c.c[3]);
                Int(out, e.view()), Int(out, color), Int(out, layer), Int(out, e.linetype());
                out += ",1";
                break;
            case etArrow:
                out += "ARROW  ";
                Coord(out, c.c[0], true), Coord(out, c.c[1]), Coord(out, c.c[2]), Coord(out, c.c[3]);
                Int(out, e.view()), Int(out, color), Int(out, layer);
                break;
            case etLeader:
                out += "LEADER  ";
                // Leaders write the c[2], c[3] pair before c[0], c[1], then a fixed 0.1 and 0
                // ahead of view, colour and layer.
                Coord(out, c.c[2], true), Coord(out, c.c[3]), Coord(out, c.c[0]), Coord(out, c.c[1]);
                Coord(out, 0.1);
                Int(out, 0), Int(out, e.view()), Int(out, color), Int(out, layer);
                break;
            case etWitness:
                out += "WITNESS  ";
                Coord(out, c.c[0], true), Coord(out, c.c[1]), Coord(out, c.c[3]), Coord(out, c.c[4]);
                Int(out, e.view()), Int(out, color), Int(out, layer);
                break;
            default:
                // continue skips the newline below, so unsupported types leave no empty line.
                continue;
        }
        out += '\n';
    }
    return out;
}

}  // namespace plandor
