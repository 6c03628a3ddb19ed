/*
 * Reads DXF text into elements line by line. Reader::Run scans for an entity name that Classify
 * recognises, gathers group code/value pairs into an Entity until a code-0 line, and Build turns
 * the result into points, lines or arcs. POLYLINE, VERTEX and SEQEND entities share Polyline state
 * across entities to chain segments, and the first arc of each plane sets its orientation slot in
 * TSettings. ReadDxf sizes the collection from a prior count of entity names, then runs the reader
 * and recomputes extents.
 */
#include "cad/Angles.h"
#include "cad/CadFile.h"
#include "cad/Dxf.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor {

TAlphaColor DxfColorFromNumber(int number, TAlphaColor background) {
    // Number 3, and any number not listed, takes the default, which is also the colour an Entity
    // starts with when it has no group 62.
    switch (number) {
        case 0:
            return background == 0xFF000000 ? 0xFFC0C0C0 : 0xFF000000;
        case 1:
            return 0xFFFF0000;
        case 2:
            return 0xFFFFFF00;
        case 4:
            return 0xFF008080;
        case 5:
            return 0xFF0000FF;
        case 6:
            return 0xFFFF00FF;
        case 7:
        case 16:
            return 0xFFFFFFFF;
        case 8:
            return 0xFF808080;
        case 9:
            return 0xFF800000;
        case 10:
            return 0xFF808000;
        case 11:
            return 0xFF00FFFF;
        case 12:
            return 0xFF008000;
        case 13:
            return 0xFF000080;
        case 14:
            return 0xFF800080;
        case 15:
            return 0xFFC0C0C0;
        default:
            return 0xFF00FF00;
    }
}

namespace {

enum Kind { kNone = 0, kPoint = 1, kLine = 2, kArc = 3 };
enum Special { kPlain, kPolyline, kVertex, kSeqend };

// Arc planes by extrusion direction. The orientation table has four slots: -Z arcs are turned
// into ordinary top-view arcs, and arcs about the X axis share slot 4 (the -X ones mirrored into
// the +X plane, exactly as -Z arcs are mirrored into +Z), so no slot outside the table is needed.
enum Plane { kTop, kFront, kSide, kBottom, kPlusX, kMinusX };

// Groups that never arrive keep these defaults: layer and linetype 1, extrusion components 0 and
// plane kTop.
struct Entity {
    Kind kind = kNone;
    Special special = kPlain;
    int layer = 1;
    int linetype = 1;
    TAlphaColor color = 0xFF00FF00;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    double radius = 0, sa = 0, ea = 0;
    int ex = 0, ey = 0;
    Plane plane = kTop;
    bool closedFlag = false;
};

// Chain state kept between entities: the number of vertices seen, the closed flag from the
// POLYLINE's group 70, the first vertex for closing and the last vertex for the next segment.
struct Polyline {
    int vertices = 0;
    bool closed = false;
    TDPoint first, current;
};

bool Classify(std::string_view line, Entity& e, bool& endOfFile) {
    // Switching on length first limits each line to at most three name comparisons, and a match
    // must be the whole line.
    switch (line.size()) {
        case 3:
            if (line == "ARC") {
                e.kind = kArc;
                return true;
            }
            // EOF returns true so the caller's scan stops, but it sets no kind.
            if (line == "EOF") {
                endOfFile = true;
                return true;
            }
            return false;
        case 4:
            if (line == "LINE") {
                e.kind = kLine;
                return true;
            }
            return false;
        case 5:
            if (line == "POINT") {
                e.kind = kPoint;
                return true;
            }
            return false;
        case 6:
            if (line == "CIRCLE") {
                e.kind = kArc;
                return true;
            }
            if (line == "VERTEX") {
                e.kind = kLine;
                e.special = kVertex;
                return true;
            }
            if (line == "SEQEND") {
                e.kind = kLine;
                e.special = kSeqend;
                return true;
            }
            return false;
        case 8:
            if (line == "POLYLINE") {
                e.kind = kLine;
                e.special = kPolyline;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// A group code line with its spaces removed: "0" ends the entity (returned as -1); a code with
// anything but digits is 0, which no entity uses.
int GroupCode(std::string_view line) {
    int code = 0;
    int digits = 0;
    for (char ch : line) {
        if (ch == ' ') continue;
        if (ch < '0' || ch > '9') return 0;
        // Ten or more digits return 0 before code * 10 can overflow an int.
        if (++digits > 9) return 0;  // longer than any group code
        code = code * 10 + (ch - '0');
    }
    // Only a single "0" digit ends the entity. Both "00" and an empty line return 0, and neither
    // ends it.
    if (digits == 1 && code == 0) return -1;
    return code;
}

void SetPlane(Entity& e, int ez) {
    // Only exact axis directions select a plane; (0,0,1) and any oblique direction fall through to
    // kTop.
    if (e.ex == 0 && e.ey == -1 && ez == 0)
        e.plane = kFront;
    else if (e.ex == 0 && e.ey == 1 && ez == 0)
        e.plane = kSide;
    else if (e.ex == 0 && e.ey == 0 && ez == -1)
        e.plane = kBottom;
    else if (e.ex == 1 && e.ey == 0 && ez == 0)
        e.plane = kPlusX;
    else if (e.ex == -1 && e.ey == 0 && ez == 0)
        e.plane = kMinusX;
    else
        e.plane = kTop;
}

void ApplyGroup(Entity& e, int code, std::string_view value) {
    // The value is parsed once whatever the code. Codes not listed, including the 0 that GroupCode
    // returns for junk, are ignored.
    const double v = ParseCadNumber(value);
    switch (code) {
        case 6:
            e.linetype = RoundToInt(v);
            if (e.linetype == 0) e.linetype = 1;
            break;
        case 8:
            e.layer = RoundToInt(v);
            if (e.layer == 0) e.layer = 1;
            break;
        case 10:
            e.x1 = v;
            break;
        case 20:
            e.y1 = v;
            break;
        case 30:
            e.z1 = v;
            break;
        case 11:
            e.x2 = v;
            break;
        case 21:
            e.y2 = v;
            break;
        case 31:
            e.z2 = v;
            break;
        case 40:
            if (e.kind == kLine || e.kind == kArc) e.radius = v;
            break;
        case 50:
            e.sa = v;
            break;
        case 51:
            e.ea = v;
            break;
        case 70:
            // Only bit 1 of group 70 counts, and only on a POLYLINE.
            if (e.special == kPolyline) e.closedFlag = (RoundToInt(v) & 1) != 0;
            break;
        case 210:
            if (e.kind == kArc) e.ex = RoundToInt(v);
            break;
        case 220:
            if (e.kind == kArc) e.ey = RoundToInt(v);
            break;
        case 230:
            // The plane is decided when group 230 arrives, using the 210 and 220 values already
            // read. Values arriving after 230 do not change the plane, and without a 230 the plane
            // stays kTop.
            if (e.kind == kArc) SetPlane(e, RoundToInt(v));
            break;
        default:
            break;
    }
}

class Reader {
  public:
    Reader(TElements& elements, TSettings& settings, TAlphaColor background)
        : FElements(elements), FSettings(settings), FBackground(background) {}

    void Run(std::string_view bytes) {
        TCadLineReader in(bytes);
        std::string_view line;
        for (;;) {
            Entity e;
            bool endOfFile = false;
            bool found = false;
            // Every line that is not an entity name is skipped, including the groups of
            // unsupported entities and section markers.
            while (in.Next(line)) {
                if (Classify(line, e, endOfFile)) {
                    found = true;
                    break;
                }
            }
            if (!found) return;
            if (endOfFile) {
                // ReadDxf clears abort2 before the run, and this is where Run sets it, on reaching
                // EOF.
                FSettings.abort2 = true;
                return;
            }
            // An entity cut off by the end of the buffer is dropped: its groups are incomplete.
            for (;;) {
                if (!in.Next(line)) return;
                const int code = GroupCode(line);
                // The value of the code-0 line, which is the next entity's name, is left unread.
                // The next pass of the outer loop classifies it.
                if (code < 0) break;
                if (!in.Next(line)) return;
                if (code == 62)
                    e.color = DxfColorFromNumber(RoundToInt(ParseCadNumber(line)), FBackground);
                else
                    ApplyGroup(e, code, line);
            }
            Build(e);
        }
    }

  private:
    void Add(int type, const Entity& e, const coordsx& c, int linetype, int view) {
        AddElement(FElements, TElementArgs{.etype = type,
                                           .lineColor = e.color,
                                           .fillColor = 0,
                                           .linetype = linetype,
                                           .layer = e.layer,
                                           .c = c,
                                           .text = {},
                                           .highlight = 0,
                                           .view = view});
    }

    void AddLine(const Entity& e, const TDPoint& a, const TDPoint& b) {
        Add(etLine, e, coordsx{{a.x, a.y, a.z, b.x, b.y, b.z}}, e.linetype, 1);
    }

    // Each slot is written once per Reader, on the first arc of its plane. It overwrites whatever
    // the slot held before, even when merging.
    void UsePlane(int slot, bool& done, const tdarcview& orientation) {
        if (done) return;
        done = true;
        FSettings.arc_view[static_cast<std::size_t>(slot)] = orientation;
        FSettings.arc_view[static_cast<std::size_t>(slot)].used = true;
    }

    void Build(const Entity& e) {
        switch (e.kind) {
            case kPoint:
                // Points are stored with linetype 0, not the entity's group 6 value.
                Add(etPoint, e, coordsx{{e.x1, e.y1, e.z1, 0, 0, 0}}, 0, 1);
                break;
            case kLine:
                BuildLine(e);
                break;
            case kArc:
                BuildArc(e);
                break;
            default:
                break;
        }
    }

    void BuildLine(const Entity& e) {
        const TDPoint p{e.x1, e.y1, e.z1};
        switch (e.special) {
            case kPlain:
                AddLine(e, p, TDPoint{e.x2, e.y2, e.z2});
                break;
            case kPolyline:
                // POLYLINE only resets the chain; its own coordinates make no element.
                FPolyline = Polyline{};
                FPolyline.closed = e.closedFlag;
                break;
            case kVertex:
                // Each vertex after the first adds a line from the previous vertex, using that
                // VERTEX entity's layer, colour and linetype. A closed polyline of 3 vertices
                // gives 2 lines here and 1 more at SEQEND.
                if (FPolyline.vertices++ == 0) {
                    FPolyline.first = FPolyline.current = p;
                } else {
                    const TDPoint previous = FPolyline.current;
                    FPolyline.current = p;
                    AddLine(e, previous, p);
                }
                break;
            case kSeqend:
                // The closing line takes the SEQEND entity's attributes, and a single vertex
                // leaves nothing to close.
                if (FPolyline.closed && FPolyline.vertices >= 2)
                    AddLine(e, FPolyline.current, FPolyline.first);
                FPolyline = Polyline{};
                break;
        }
    }

    void BuildArc(const Entity& e) {
        double cx = e.x1, cz = e.z1, sa = e.sa, ea = e.ea;
        int view = 1;
        switch (e.plane) {
            case kTop:
                break;
            case kFront:
                view = 2;
                UsePlane(2, FFrontSet, tdarcview{.ax = 1, .bz = 1, .cy = -1});
                break;
            case kSide:
                view = 3;
                UsePlane(3, FSideSet, tdarcview{.ax = -1, .bz = 1, .cy = 1});
                break;
            case kBottom:
            case kMinusX:
                // Seen from the other side: mirror x and z, which turns the arc's direction round.
                cx = -cx;
                cz = -cz;
                // Start and end swap as they are reflected: start 30 and end 90 pass 180 − 90 = 90
                // and 180 − 30 = 150 to NormalizeAngle.
                sa = NormalizeAngle(180.0 - e.ea);
                ea = NormalizeAngle(180.0 - e.sa);
                if (e.plane == kMinusX) {
                    view = 4;
                    UsePlane(4, FAxisXSet, tdarcview{.ay = 1, .bz = 1, .cx = 1});
                }
                break;
            case kPlusX:
                view = 4;
                UsePlane(4, FAxisXSet, tdarcview{.ay = 1, .bz = 1, .cx = 1});
                break;
        }
        Add(etArc, e, coordsx{{cx, e.y1, cz, e.radius, sa, ea}}, e.linetype, view);
    }

    TElements& FElements;
    TSettings& FSettings;
    TAlphaColor FBackground;
    Polyline FPolyline;
    bool FFrontSet = false, FSideSet = false, FAxisXSet = false;
};

// Entity names in the buffer: an upper bound of the elements a read makes, so the collection is
// sized once instead of being copied as it grows (which dominates reading a large file).
int CountEntities(std::string_view bytes) {
    // A POLYLINE with 3 VERTEX entities and a SEQEND counts 5 here but yields at most 3 lines.
    TCadLineReader in(bytes);
    std::string_view line;
    int count = 0;
    while (in.Next(line)) {
        Entity e;
        bool endOfFile = false;
        if (Classify(line, e, endOfFile) && !endOfFile) ++count;
    }
    return count;
}

}  // namespace

void ReadDxf(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes) {
    if (!settings.merge_cad) elements.Clear();
    // The reservation adds to the current count, so a merge keeps room for the elements already
    // present.
    elements.Reserve(elements.Count() + CountEntities(bytes));
    settings.abort2 = false;
    Reader(elements, settings, background).Run(bytes);
    ComputeExtents(settings, elements);
}

}  // namespace plandor
