/*
 * Parses CDL records into elements. ReadCdl hands each line to a Reader, which picks the record
 * kind by substring search and reads numbers through Fields, a one-pass splitter of
 * comma-separated values. VIEW records fill the arc orientation table in TSettings. LINE, VLINE,
 * ARC, CIRCLE, POINT and VPOINT records become elements through AddElement, with colour codes
 * mapped by CdlColorFromCode. Records with other keywords add nothing.
 */
#include <cmath>

#include "cad/CadFile.h"
#include "cad/Cdl.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor {

TAlphaColor CdlColorFromCode(int code, TAlphaColor background) {
    // Codes of 16 and above are read as code 1, so the index into kColors always stays within
    // 0..15.
    if (code < 0) return 0xFFC0C0C0;
    if (code >= 16) code = 1;
    static constexpr TAlphaColor kColors[16] = {
        0xFF000000, 0xFF008000, 0xFF800000, 0xFF808000, 0xFFFFFF00, 0xFF008080, 0xFF800080, 0xFF808080,
        0xFF000080, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF00FF, 0xFFC0C0C0, 0xFFFFFFFF};
    // When the table entry of code 0 or code 15 equals the given background, entry 14 is used
    // instead, so the element is not drawn in the background colour.
    if (code == 0 && background == 0xFF000000) return 0xFFC0C0C0;
    if (code == 15 && background == 0xFFFFFFFF) return 0xFFC0C0C0;
    return kColors[code];
}

namespace {

double FieldNumber(std::string_view text) {
    const auto d = text.find('D');
    // For example, "2D3" gives 2 × 10^3 = 2000, and an overflowing value such as "1D400" reads 0.
    if (d == std::string_view::npos) return ParseCadNumber(text);
    const double mantissa = ParseCadNumber(text.substr(0, d));
    const double exponent = ParseCadNumber(text.substr(d + 1));
    const double value = mantissa * std::pow(10.0, exponent);
    return std::isfinite(value) ? value : 0;
}

// A record split into its fields once, so that reading ten fields does not prepare the line ten times.
class Fields {
  public:
    // For example, "LINE   1,2,3,4,5,6,12,1,1,1" keeps the text from the first space, gains a
    // closing comma and loses its spaces, giving ten fields with colour code 12 in field 7. Text
    // after the last comma never becomes a field, which is why the comma is appended.
    Fields(std::string_view line, bool iges) {
        if (iges) {
            FText.assign(line);
            const auto semicolon = FText.find(';');
            if (semicolon != std::string::npos) FText[semicolon] = ',';
        } else {
            const auto space = line.find(' ');
            FText.assign(space == std::string_view::npos ? line : line.substr(space));
            FText += ',';
        }
        std::erase(FText, ' ');
        std::size_t start = 0;
        for (std::size_t i = 0; i < FText.size(); ++i) {
            if (FText[i] != ',') continue;
            // The 23rd comma stops the scan and makes every field read 0. It also keeps FCount at
            // 22 or less, inside the arrays.
            if (++FCommas >= kMaxCommas) return;
            FEnds[FCount] = i;
            FStarts[FCount++] = start;
            start = i + 1;
        }
    }

    double operator()(int field) const {
        if (FCommas >= kMaxCommas || field < 1 || field > FCount) return 0;
        const auto i = static_cast<std::size_t>(field - 1);
        return FieldNumber(std::string_view(FText).substr(FStarts[i], FEnds[i] - FStarts[i]));
    }

    int Int(int field) const { return RoundToInt((*this)(field)); }

  private:
    static constexpr int kMaxCommas = 23;
    std::string FText;
    std::size_t FStarts[kMaxCommas] = {};
    std::size_t FEnds[kMaxCommas] = {};
    int FCount = 0;
    int FCommas = 0;
};

bool Contains(std::string_view line, std::string_view word) {
    return line.find(word) != std::string_view::npos;
}

int ArcView(int view) {
    return view >= 1 && view <= 4 ? view : 1;
}

class Reader {
  public:
    Reader(TElements& elements, TSettings& settings, TAlphaColor background)
        : FElements(elements), FSettings(settings), FBackground(background) {}

    void Line(std::string_view line) {
        // VIEW does not return, so the same line still goes through the keyword tests below.
        if (Contains(line, "VIEW")) View(Fields(line, false));
        // Keywords are matched as substrings, so the order matters: SPLINE, VLINE and LINETYPE all
        // contain LINE and must be settled first, and VPOINT must be tested before POINT.
        if (Contains(line, "SPLINE")) return;
        if (Contains(line, "VLINE")) {
            const Fields f(line, false);
            AddLine(f, 8);
            return;
        }
        if (Contains(line, "LINETYPE")) return;
        if (Contains(line, "LINE")) {
            const Fields f(line, false);
            AddLine(f, 7);
        } else if (Contains(line, "ARC")) {
            const Fields f(line, false);
            // Written as !(r > 0) so that a zero, negative, missing or NaN radius drops the
            // record.
            if (!(f(4) > 0)) return;
            Add(etArc, f.Int(8), f.Int(9), f.Int(10), {f(1), f(2), f(3), f(4), f(5), f(6)},
                ArcView(f.Int(7)));
        } else if (Contains(line, "CIRCLE")) {
            const Fields f(line, false);
            if (!(f(4) > 0)) return;
            const int view = ArcView(f.Int(5));
            const double x = f(1), y = f(2), z = f(3);
            // A circle becomes an arc from 0 to 360 degrees. Views 2 to 4 rearrange the centre:
            // view 3 turns (1,2,3) into (-1,3,2), stored as view 2, so circles only ever store
            // views 1 or 2.
            coordsx c{{x, y, z, f(4), 0, 360}};
            int stored = view;
            if (view == 2)
                c.c[1] = -z, c.c[2] = y;
            else if (view == 3)
                c.c[0] = -x, c.c[1] = z, c.c[2] = y, stored = 2;
            else if (view == 4)
                c.c[0] = -x, c.c[2] = -z, stored = 1;
            Add(etArc, f.Int(6), f.Int(7), f.Int(8), c, stored);
        } else if (Contains(line, "VPOINT")) {
            const Fields f(line, false);
            Add(etPoint, f.Int(5), f.Int(6), 0, {f(1), f(2), f(3), 0, 0, 0}, 1);
        } else if (Contains(line, "POINT")) {
            const Fields f(line, false);
            Add(etPoint, f.Int(4), f.Int(5), 0, {f(1), f(2), f(3), 0, 0, 0}, 1);
        }
    }

  private:
    // A view number below 1 has no slot in the orientation table; the record is ignored.
    void View(const Fields& f) {
        // Numbers above 4 are clamped to slot 4. Fields 2 to 10 are read as ax, bx, cx, ay, by,
        // cy, az, bz, cz, the order WriteCdl writes them in.
        int n = f.Int(1);
        if (n > 4) n = 4;
        if (n < 1) return;
        tdarcview& v = FSettings.arc_view[static_cast<std::size_t>(n)];
        v.ax = f(2), v.bx = f(3), v.cx = f(4);
        v.ay = f(5), v.by = f(6), v.cy = f(7);
        v.az = f(8), v.bz = f(9), v.cz = f(10);
        v.used = true;
    }

    void AddLine(const Fields& f, int colorField) {
        Add(etLine, f.Int(colorField), f.Int(colorField + 1), f.Int(colorField + 2),
            {f(1), f(2), f(3), f(4), f(5), f(6)}, 1);
    }

    void Add(int type, int color, int layer, int linetype, const coordsx& c, int view) {
        AddElement(FElements, TElementArgs{.etype = type,
                                           .lineColor = CdlColorFromCode(color, FBackground),
                                           .fillColor = 0,
                                           .linetype = linetype,
                                           .layer = layer,
                                           .c = c,
                                           .text = {},
                                           .highlight = 0,
                                           .view = view});
    }

    TElements& FElements;
    TSettings& FSettings;
    TAlphaColor FBackground;
};

}  // namespace

double FieldValue(std::string_view line, int field, bool iges) {
    return Fields(line, iges)(field);
}

void ReadCdl(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes) {
    // The flag is cleared whether or not it was set, so merging applies to this one read only.
    if (!settings.merge_cad) elements.Clear();
    settings.merge_cad = false;
    Reader reader(elements, settings, background);
    TCadLineReader in(bytes);
    std::string_view line;
    while (!settings.abort2 && in.Next(line)) reader.Line(line);
    ComputeExtents(settings, elements);
}

}  // namespace plandor
