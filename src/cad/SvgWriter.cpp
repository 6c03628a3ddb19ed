/*
 * Writes the visible, non-deleted elements whose type lies from etPoint to etCircle as SVG text.
 * The first pass groups element indices by layer and grows a bounding box, adding the quadrant
 * points an arc passes so the box holds the whole curve. That box, widened by half a stroke,
 * becomes the size and viewBox in the export unit. The second pass writes one group per non-empty
 * layer, in layer order, with members in collection order. Every y is negated so the drawing's
 * upward y shows upward, and colours go through OnPaper.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cad/Angles.h"
#include "cad/CadFile.h"
#include "cad/Elements.h"
#include "cad/PaperInk.h"
#include "cad/Settings.h"
#include "cad/Svg.h"

namespace plandor {

namespace {

// Stays empty until the first Add, which sets both corners to that point.
struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;

    void Add(double x, double y) {
        if (empty) {
            minX = maxX = x, minY = maxY = y, empty = false;
            return;
        }
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
};

// Counter-clockwise sweep from start to end in (0, 360]; start and end on the same ray (or a
// sweep of a turn or more) is a full circle.
double Sweep(double sa, double ea) {
    // Example: sa 350 and ea 10 give d -340, which normalizes to a sweep of 20.
    const double d = ea - sa;
    if (d >= 360) return 360;
    const double n = NormalizeAngle(d);
    return n == 0 ? 360 : n;
}

bool IsFullCircle(double sweep) {
    // The 1e-9 tolerance lets a sweep that rounds just below 360 count as full.
    return sweep >= 360.0 - 1e-9;
}

void AddArcExtent(Box& box, double cx, double cy, double r, double sa, double ea) {
    const double sweep = Sweep(sa, ea);
    if (IsFullCircle(sweep)) {
        box.Add(cx - r, cy - r);
        box.Add(cx + r, cy + r);
        return;
    }
    TDPoint start, end;
    ArcEndPoints(cx, cy, r, sa, ea, start, end);
    box.Add(start.x, start.y);
    box.Add(end.x, end.y);
    // The quadrant points the arc passes through.
    const double from = NormalizeAngle(sa);
    // A quadrant point at q·90 lies on the arc when its counter-clockwise offset from the start is
    // within the sweep. Example: with start 80 and sweep 30, the offset to 90 is 10, so (cx, cy+r)
    // is added. The offset to 0 is 280, so the right point is not.
    for (int q = 0; q < 4; ++q) {
        const double offset = NormalizeAngle(q * 90.0 - from);
        if (offset <= sweep) {
            static constexpr double kDx[4] = {1, 0, -1, 0}, kDy[4] = {0, 1, 0, -1};
            box.Add(cx + r * kDx[q], cy + r * kDy[q]);
        }
    }
}

void Number(std::string& out, double v) {
    AppendCoord(out, v);
}

void Attr(std::string& out, const char* name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    Number(out, v);
    out += '"';
}

void Stroke(std::string& out, TAlphaColor color) {
    color = OnPaper(color);
    char buf[48];
    // Only the low 24 bits form the hex colour. The top byte is alpha, written as stroke-opacity
    // only when it is not 0xFF; alpha 0x80 gives about 0.502.
    std::snprintf(buf, sizeof buf, " stroke=\"#%06x\"", static_cast<unsigned>(color & 0xFFFFFF));
    out += buf;
    const unsigned alpha = color >> 24;
    if (alpha != 0xFF) Attr(out, "stroke-opacity", alpha / 255.0);
}

}  // namespace

std::string WriteSvg(const TElements& elements, const TSettings& settings) {
    // Indices per layer in collection order, so layers are written in order without filtering
    // again.
    std::vector<std::vector<int>> byLayer(kLayerCount);
    Box box;
    const auto items = elements.Items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TElement& e = items[static_cast<std::size_t>(i)];
        const int type = e.Etype();
        if (type < etPoint || type > etCircle || e.Deleted()) continue;
        const int layer = e.Layer();
        // Layers outside 0..254 are skipped before visible_layer is indexed.
        if (layer < 0 || layer >= kLayerCount || !settings.visible_layer[static_cast<std::size_t>(layer)])
            continue;
        byLayer[static_cast<std::size_t>(layer)].push_back(i);
        const coordsx& c = e.Coords();
        if (type == etPoint)
            box.Add(c.c[0], c.c[1]);
        else if (type == etLine)
            box.Add(c.c[0], c.c[1]), box.Add(c.c[3], c.c[4]);
        else if (type == etArc)
            AddArcExtent(box, c.c[0], c.c[1], std::fabs(c.c[3]), c.c[4], c.c[5]);
        else
            AddArcExtent(box, c.c[0], c.c[1], std::fabs(c.c[3]), 0, 360);
    }

    const int unit = ExportUnit(settings);
    const char* unitName = unit == 2 ? "mm" : unit == 1 ? "cm" : "in";
    const double strokeWidth = unit == 2 ? 0.25 : unit == 1 ? 0.025 : 0.01;
    // An empty drawing gets a unit box so width and height are never zero.
    if (box.empty) box.Add(0, 0), box.Add(1, 1);
    // Half a stroke of margin keeps the outermost lines whole. The viewBox is in the drawing's
    // own numbers with y negated, so one user unit is one real unit and y points up.
    const double margin = strokeWidth / 2;
    // top is the negated highest y, because the highest point becomes the smallest SVG y. Example:
    // a 0..10 box in mm gives margin 0.125 and viewBox -0.125 -10.125 10.25 10.25.
    const double left = box.minX - margin, top = -box.maxY - margin;
    const double width = box.maxX - box.minX + 2 * margin, height = box.maxY - box.minY + 2 * margin;

    std::string out;
    out.reserve(512 + static_cast<std::size_t>(elements.Count()) * 100);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    Number(out, width);
    out += unitName;
    out += "\" height=\"";
    Number(out, height);
    out += unitName;
    out += "\" viewBox=\"";
    Number(out, left);
    out += ' ';
    Number(out, top);
    out += ' ';
    Number(out, width);
    out += ' ';
    Number(out, height);
    out += "\">\n";

    for (int layer = 0; layer < kLayerCount; ++layer) {
        const auto& members = byLayer[static_cast<std::size_t>(layer)];
        if (members.empty()) continue;
        out += "<g id=\"layer-" + std::to_string(layer) + "\" fill=\"none\"";
        Attr(out, "stroke-width", strokeWidth);
        out += " stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (int index : members) {
            const TElement& e = items[static_cast<std::size_t>(index)];
            const coordsx& c = e.Coords();
            switch (e.Etype()) {
                case etPoint:
                    // A zero-length stroke with round caps shows as a dot.
                    out += "<path d=\"M";
                    Number(out, c.c[0]);
                    out += ' ';
                    Number(out, -c.c[1]);
                    out += "h0\"";
                    break;
                case etLine:
                    out += "<line";
                    Attr(out, "x1", c.c[0]), Attr(out, "y1", -c.c[1]);
                    Attr(out, "x2", c.c[3]), Attr(out, "y2", -c.c[4]);
                    break;
                case etArc:
                    // Only arcs short of a full turn become paths; a full-turn arc falls through
                    // to the circle case.
                    if (!IsFullCircle(Sweep(c.c[4], c.c[5]))) {
                        TDPoint start, end;
                        const double r = std::fabs(c.c[3]);
                        ArcEndPoints(c.c[0], c.c[1], r, c.c[4], c.c[5], start, end);
                        // Counter-clockwise with y up is the negative sweep once y is negated.
                        out += "<path d=\"M";
                        Number(out, start.x);
                        out += ' ';
                        Number(out, -start.y);
                        out += "A";
                        Number(out, r);
                        out += ' ';
                        Number(out, r);
                        // The large-arc flag is 1 for sweeps over 180, the sweep flag is always 0,
                        // and rx and ry are both the radius.
                        out += Sweep(c.c[4], c.c[5]) > 180 ? " 0 1 0 " : " 0 0 0 ";
                        Number(out, end.x);
                        out += ' ';
                        Number(out, -end.y);
                        out += '"';
                        break;
                    }
                    [[fallthrough]];
                default:
                    out += "<circle";
                    // Circles, full-turn arcs and any other type that passed the first filter are
                    // written as circles.
                    Attr(out, "cx", c.c[0]), Attr(out, "cy", -c.c[1]), Attr(out, "r", std::fabs(c.c[3]));
                    break;
            }
            // Each shape carries its own colour, while width, caps and joins come from the layer
            // group.
            Stroke(out, e.LineColor());
            out += "/>\n";
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace plandor
