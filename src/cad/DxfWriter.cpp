#include <charconv>
#include <cmath>

#include "cad/CadFile.h"
#include "cad/Dxf.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor {

int DxfColorNumber(TAlphaColor color) {
    switch (color) {
        case 0x00000000:
            return 0;
        case 0xFFFF0000:
            return 1;
        case 0xFFFFFF00:
            return 2;
        case 0xFF008080:
            return 4;
        case 0xFF0000FF:
            return 5;
        case 0xFFFF00FF:
            return 6;
        case 0xFFFFFFFF:
            return 7;
        case 0xFF808080:
            return 8;
        case 0xFF800000:
            return 9;
        case 0xFF808000:
            return 10;
        case 0xFF00FFFF:
            return 11;
        case 0xFF008000:
            return 12;
        case 0xFF000080:
            return 13;
        case 0xFF800080:
            return 14;
        case 0xFFC0C0C0:
            return 15;
        default:
            return 3;  // black, lime and every colour without a number of its own
    }
}

namespace {

bool Exported(const TElement& e, const TSettings& settings) {
    if (e.Deleted()) return false;
    const int layer = e.Layer();
    return layer >= 0 && layer < kLayerCount && settings.visible_layer[static_cast<std::size_t>(layer)];
}

void AppendInt(std::string& out, int value) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// One group of the entity part: code and value each end with CR LF.
void Group(std::string& out, const char* code, double value) {
    out += code;
    out += "\r\n";
    AppendCoord(out, value);
    out += "\r\n";
}

// Arc angles carry ten decimals where coordinates carry four: an arc's end lies radius times the
// angle's rounding away from where it should, and at a radius of 1e5 in four decimals of a degree
// leave it 0.09 in from the line it must meet.
void AngleGroup(std::string& out, const char* code, double degrees) {
    out += code;
    out += "\r\n";
    if (!std::isfinite(degrees)) degrees = 0;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, degrees, std::chars_format::fixed, 10);
    std::string text = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0.0");
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text += '0';
    out += text;
    out += "\r\n";
}

int InsUnits(int unit) {
    switch (unit) {
        case 1:
            return 5;  // centimetres
        case 2:
            return 4;  // millimetres
        default:
            return 1;  // inches
    }
}

}  // namespace

std::string WriteDxf(const TElements& elements, const TSettings& settings) {
    std::string out;
    out.reserve(256 + static_cast<std::size_t>(elements.Count()) * 120);
    out += "  0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n";
    AppendInt(out, InsUnits(ExportUnit(settings)));
    out += "\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n";
    out += "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\n";
    for (const TElement& e : elements.Items()) {
        const int type = e.Etype();
        if (type < etPoint || type > etCircle || !Exported(e, settings)) continue;
        const coordsx& c = e.Coords();
        static const char* const kNames[] = {"", "POINT", "LINE", "ARC", "CIRCLE"};
        out += kNames[type];
        out += "\r\n8\r\n";
        AppendInt(out, e.Layer());
        out += '\n';
        Group(out, "10", c.c[0]);
        Group(out, "20", c.c[1]);
        Group(out, "30", c.c[2]);
        if (type == etLine) {
            Group(out, "11", c.c[3]);
            Group(out, "21", c.c[4]);
            Group(out, "31", c.c[5]);
        } else if (type == etArc || type == etCircle) {
            Group(out, "40", c.c[3]);
            if (type == etArc) {
                AngleGroup(out, "50", c.c[4]);
                AngleGroup(out, "51", c.c[5]);
            }
        }
        out += "62\r\n";
        AppendInt(out, DxfColorNumber(e.LineColor()));
        out += "\r\n0\n";
    }
    out += "ENDSEC\r\n0\r\nEOF\r\n\n";
    return out;
}

}  // namespace plandor
