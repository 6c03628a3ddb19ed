/*
 * Stores a drawing's elements by value and implements soft deletion with numbered undo, duplicate
 * removal, group operations and the checks every new element passes. Group copies and rotations
 * gather the highlighted members with GroupMembers, turn each into TElementArgs with CopyArgs and
 * append it through AddElement. AddElement runs AcceptCoords and then UpdateExtents on the
 * settings the collection was built with. All of these share the item vector, the ID counter and
 * the delete counter. Highlight changes that a view must show are sent through OnChange.
 */
#include "cad/Elements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "cad/Angles.h"
#include "cad/Settings.h"

namespace plandor {

namespace {

// Working range for positions, checked by InRange in AcceptCoords.
constexpr double kCoordLimit = 1e9;
// UpdateExtents clamps every extent edge to plus or minus this value.
constexpr double kExtentLimit = 10000;
// An absolute tolerance applied to each coordinate on its own, not a distance between points.
constexpr double kDuplicateTolerance = 0.0005;
// Whatever the arguments, one group operation appends at most this many copies.
constexpr long long kMaxCopiesPerCall = 200000;

bool InRange(double v) {
    return v >= -kCoordLimit && v <= kCoordLimit;
}  // false for NaN

// Grows the bounding box kept in the settings so that it includes (x, y).
void Widen(TSettings& s, double x, double y) {
    if (x < s.min_x) s.min_x = x;
    if (x > s.max_x) s.max_x = x;
    if (y < s.min_y) s.min_y = y;
    if (y > s.max_y) s.max_y = y;
}

}  // namespace

// ---- TElement ----

void TElement::Assign(const TElement& source) {
    // Plain assignment also copies the source's ID, so the receiver's own ID is saved and put
    // back.
    const int id = FID;
    *this = source;
    FID = id;
}

// ---- TElements ----

TElement* TElements::GetElement(int index) {
    return index >= 0 && index < Count() ? &FItems[static_cast<std::size_t>(index)] : nullptr;
}

const TElement* TElements::GetElement(int index) const {
    return index >= 0 && index < Count() ? &FItems[static_cast<std::size_t>(index)] : nullptr;
}

void TElements::SetElement(int index, const TElement& source) {
    if (TElement* e = GetElement(index)) e->Assign(source);
}

TElement& TElements::Add() {
    // IDs come from a counter that Clear and Delete never reset, so an ID is not handed out twice
    // within one collection.
    TElement& e = FItems.emplace_back();
    e.FID = FNextID++;
    return e;
}

TElement* TElements::Insert(int index) {
    if (index < 0 || index > Count()) return nullptr;
    // Inserting into the vector moves the later items, so pointers and references taken earlier
    // may no longer be valid.
    auto it = FItems.emplace(FItems.begin() + index);
    it->FID = FNextID++;
    return &*it;
}

// Linear search, because IDs do not follow index order once Insert has been used.
TElement* TElements::FindItemID(int id) {
    for (TElement& e : FItems)
        if (e.FID == id) return &e;
    return nullptr;
}

void TElements::Delete(int index) {
    // A hard delete: every later index drops by one, unlike SoftDelete.
    if (index >= 0 && index < Count()) FItems.erase(FItems.begin() + index);
}

void TElements::Clear() {
    FItems.clear();
}

void TElements::Report(const TElementsChange& change) {
    if (OnChange) OnChange(change);
}

void TElements::ReportOne(int index) {
    // No bounds check here, so callers must pass an index in 0..Count-1.
    Report({.Items = std::span<const TElement>(&FItems[static_cast<std::size_t>(index)], 1)});
}

void TElements::CopyCollection(const TElements& source) {
    // The extents and the observer stay: a collection copied into another surface widens and shows there.
    Changed = source.Changed;
    Tag = source.Tag;
    FHighestDeleteNumber = source.FHighestDeleteNumber;
    // For a self-assignment only the scalar fields above are copied and the items stay as they
    // are.
    if (&source == this) return;
    FItems.clear();
    FItems.reserve(source.FItems.size());
    // Add gives each copy a fresh ID and Assign keeps it, so copied items never carry the source's
    // IDs.
    for (const TElement& e : source.FItems) Add().Assign(e);
}

void TElements::Assign(const TElements& source) {
    CopyCollection(source);
}

void TElementChain::Assign(const TElementChain& source) {
    CopyCollection(source);
    ChainStartPoint = source.ChainStartPoint;
    ChainEndPoint = source.ChainEndPoint;
}

void TElements::SoftDelete(int index, int deleteNumber) {
    TElement* e = GetElement(index);
    if (!e) return;
    e->Fdeleted = true;
    e->Fdeletenumber = deleteNumber;
}

void TElements::UndeleteLast() {
    // Numbers whose items were freed since are skipped, so each call restores something if it can.
    while (FHighestDeleteNumber > 0) {
        // The number is used up whether or not it restores anything. Example: with the highest
        // number at 3 and the items of deletion 3 already freed, the loop moves on to 2.
        const int number = FHighestDeleteNumber--;
        bool restored = false;
        for (TElement& e : FItems) {
            if (e.Fdeleted && e.Fdeletenumber == number) {
                e.Fdeleted = false;
                e.Fdeletenumber = 0;
                restored = true;
            }
        }
        if (restored) return;
    }
}

void TElements::ClearDeleted() {
    // Removes every soft-deleted item for good, so later indices shift down.
    std::erase_if(FItems, [](const TElement& e) { return e.Fdeleted; });
}

namespace {

// Duplicate removal: an item is removed when an earlier surviving item of the same type (and
// layer) matches it within the tolerance, exactly as the pairwise walk decides. Survivors are
// bucketed by a grid cell of their first point so each item meets only nearby candidates.
constexpr double kCell = 0.002;
// The reach is less than half a cell, so each axis of a query covers at most two cells and a query
// touches at most four.
constexpr double kQueryReach = 0.0006;  // > tolerance, so rounding cannot hide a match

bool Near(double a, double b) {
    return std::fabs(a - b) <= kDuplicateTolerance;
}

// Points compare x, y and z. Lines also match when the same segment is stored reversed. Arcs
// compare centre, z, radius and both angles. Every other type never matches.
bool IsDuplicate(const TElement& i, const TElement& j) {
    const coordsx& a = i.Coords();
    const coordsx& b = j.Coords();
    switch (i.Etype()) {
        case etPoint:
            return Near(a.c[0], b.c[0]) && Near(a.c[1], b.c[1]) && Near(a.c[2], b.c[2]);
        case etLine:
            return (Near(a.c[0], b.c[0]) && Near(a.c[1], b.c[1]) && Near(a.c[2], b.c[2]) &&
                    Near(a.c[3], b.c[3]) && Near(a.c[4], b.c[4]) && Near(a.c[5], b.c[5])) ||
                   (Near(a.c[0], b.c[3]) && Near(a.c[1], b.c[4]) && Near(a.c[2], b.c[5]) &&
                    Near(a.c[3], b.c[0]) && Near(a.c[4], b.c[1]) && Near(a.c[5], b.c[2]));
        case etArc:
            for (int k = 0; k < 6; ++k)
                if (!Near(a.c[k], b.c[k])) return false;
            return true;
        default:
            return false;
    }
}

std::int64_t CellOf(double v) {
    double c = std::floor(v / kCell);
    // Callers pass only finite values. Clamping keeps the conversion to a 64-bit integer within
    // range even for huge coordinates.
    c = std::clamp(c, -1e15, 1e15);  // in double, before the conversion
    return static_cast<std::int64_t>(c);
}

// Folds v into the hash h so that the low bits used by the bucket mask depend on all the inputs.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

class DuplicateGrid {
  public:
    DuplicateGrid(std::span<const TElement> items, bool ignoreLayer)
        : FItems(items), FIgnoreLayer(ignoreLayer), FNext(items.size(), -1) {
        // The table size is a power of two, so masking with size-1 picks a bucket. It is at least
        // twice the item count: 20 items go 16, 32, 64 and end at 64.
        std::size_t size = 16;
        while (size < 2 * items.size()) size <<= 1;
        FHead.assign(size, -1);
        FMask = size - 1;
    }

    // True when an earlier survivor duplicates item k.
    bool HasMatch(int k) const {
        const TElement& e = FItems[static_cast<std::size_t>(k)];
        const coordsx& c = e.Coords();
        if (Query(e, k, c.c[0], c.c[1])) return true;
        // Survivors are filed only under their first point, so a survivor stored reversed is found
        // by looking up this line's second endpoint.
        return e.Etype() == etLine && Query(e, k, c.c[3], c.c[4]);  // the same segment reversed
    }

    void Insert(int k) {
        const TElement& e = FItems[static_cast<std::size_t>(k)];
        const coordsx& c = e.Coords();
        // An item whose first point is not finite can never match anything, nor be matched.
        if (!std::isfinite(c.c[0]) || !std::isfinite(c.c[1])) return;
        // Different cells can hash to one bucket, so a chain can mix cells, types and layers.
        // Query checks each candidate again.
        const std::size_t b = Bucket(e, CellOf(c.c[0]), CellOf(c.c[1]));
        FNext[static_cast<std::size_t>(k)] = FHead[b];
        FHead[b] = k;
    }

  private:
    std::size_t Bucket(const TElement& e, std::int64_t cx, std::int64_t cy) const {
        std::uint64_t h = Mix(0, static_cast<std::uint64_t>(e.Etype()));
        // When layers are ignored they all hash as 0, so items on different layers share buckets.
        h = Mix(h, FIgnoreLayer ? 0u : static_cast<std::uint64_t>(static_cast<std::int64_t>(e.Layer())));
        h = Mix(h, static_cast<std::uint64_t>(cx));
        h = Mix(h, static_cast<std::uint64_t>(cy));
        return static_cast<std::size_t>(h & FMask);
    }

    bool Query(const TElement& e, int k, double x, double y) const {
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        const std::int64_t x0 = CellOf(x - kQueryReach), x1 = CellOf(x + kQueryReach);
        const std::int64_t y0 = CellOf(y - kQueryReach), y1 = CellOf(y + kQueryReach);
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
            for (std::int64_t cy = y0; cy <= y1; ++cy) {
                for (int i = FHead[Bucket(e, cx, cy)]; i >= 0; i = FNext[static_cast<std::size_t>(i)]) {
                    const TElement& s = FItems[static_cast<std::size_t>(i)];
                    // Only earlier items count, so in a set of duplicates the first one stays.
                    if (i < k && s.Etype() == e.Etype() && (FIgnoreLayer || s.Layer() == e.Layer()) &&
                        IsDuplicate(s, e))
                        return true;
                }
            }
        }
        return false;
    }

    std::span<const TElement> FItems;
    bool FIgnoreLayer;
    std::vector<int> FNext;
    std::vector<int> FHead;
    std::size_t FMask = 0;
};

}  // namespace

// Points, lines and arcs are thinned out. Items of every other type are always kept. Survivors
// keep their order and their IDs.
void TElements::DeleteDuplicates(bool IgnoreLayer) {
    const int n = Count();
    if (n < 2) return;
    DuplicateGrid grid(FItems, IgnoreLayer);
    std::vector<char> keep(static_cast<std::size_t>(n), 1);
    for (int k = 0; k < n; ++k) {
        const int t = FItems[static_cast<std::size_t>(k)].Fetype;
        if (t != etPoint && t != etLine && t != etArc) continue;
        if (grid.HasMatch(k))
            keep[static_cast<std::size_t>(k)] = 0;
        else
            grid.Insert(k);
    }
    // Compaction runs only after every query, because the grid refers to the original indices of
    // FItems.
    std::size_t out = 0;
    for (std::size_t k = 0; k < FItems.size(); ++k)
        if (keep[k]) {
            if (out != k) FItems[out] = std::move(FItems[k]);
            ++out;
        }
    FItems.resize(out);
}

// ---- groups ----

void TElements::AddToGroup(int Index) {
    // Index 0 marks every item that is not deleted, not only item 0.
    if (Index < 0 || Index > Count() - 1) return;
    if (Index == 0) {
        // Everything: one drawing pass instead of one per item.
        for (TElement& e : FItems)
            if (!e.Fdeleted) e.Fhighlight = hlGroup;
        Report({.Items = FItems});
        return;
    }
    TElement& e = FItems[static_cast<std::size_t>(Index)];
    if (e.Fdeleted) return;
    e.Fhighlight = hlGroup;
    ReportOne(Index);
}

void TElements::ClearGroup() {
    for (TElement& e : FItems)
        if (!e.Fdeleted) e.Fhighlight = hlNormal;
    Report({.Items = FItems});
}

void TElements::DeleteGroup() {
    // The whole group takes one delete number, so a single UndeleteLast brings it all back.
    const int number = BeginDeletion();
    for (int i = 0; i < Count(); ++i) {
        TElement& e = FItems[static_cast<std::size_t>(i)];
        if (e.Fdeleted || e.Fhighlight != hlGroup) continue;
        e.Fhighlight = hlNormal;
        SoftDelete(i, number);
    }
    // No single items are listed: Removed makes the view redraw everything.
    Report({.Items = {}, .Removed = true});
}

namespace {

// These indices are taken before any copies are added. Copies go to the end with hlNewCopy, so
// they neither move nor join the group.
std::vector<int> GroupMembers(std::span<const TElement> items) {
    std::vector<int> members;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].Deleted() && items[i].Highlight() == hlGroup) members.push_back(static_cast<int>(i));
    return members;
}

TElementArgs CopyArgs(const TElement& e) {
    return {.etype = e.Etype(),
            .lineColor = e.LineColor(),
            .fillColor = e.FillColor(),
            .linetype = e.linetype(),
            .layer = e.Layer(),
            .c = e.Coords(),
            .text = {},
            .highlight = hlNewCopy,
            .view = e.view()};
}

}  // namespace

// Copy k is offset by k times the step. With Count 3 and DX 10 the copies sit at +10, +20 and +30.
// Each round of k copies all members. If Count is 0 or less, no copies are made, but when Keep is
// false the originals are still soft-deleted.
void TElements::ShiftGroup(int Count, bool Keep, double DX, double DY, double DZ) {
    const std::vector<int> members = GroupMembers(FItems);
    long long made = 0;
    for (int k = 1; k <= Count && made < kMaxCopiesPerCall; ++k) {
        for (int m : members) {
            const TElement& e = FItems[static_cast<std::size_t>(m)];
            const int t = e.Etype();
            if (t != etPoint && t != etLine && t != etArc) continue;
            TElementArgs args = CopyArgs(e);
            // Only the first point moves, so an arc keeps its radius and angles. A line's second
            // endpoint is shifted below.
            args.c.c[0] += k * DX;
            args.c.c[1] += k * DY;
            args.c.c[2] += k * DZ;
            if (t == etLine) {
                args.c.c[3] += k * DX;
                args.c.c[4] += k * DY;
                args.c.c[5] += k * DZ;
            }
            if (t == etPoint) args.linetype = 0;
            AddElement(*this, args);
            // A copy refused by AddElement still counts toward the cap.
            if (++made >= kMaxCopiesPerCall) break;
        }
    }
    if (!Keep) {
        const int number = BeginDeletion();
        for (int m : members) SoftDelete(m, number);
    }
}

void TElements::RotateGroup(int Count, bool Keep, double Angle, double CX, double CY) {
    if (Angle == 0) return;
    // A Count of 0 is taken as 1. A negative Count makes no copies.
    if (Count == 0) Count = 1;
    const std::vector<int> members = GroupMembers(FItems);
    // All members removed by this call share one delete number taken before the loop.
    const int number = Keep ? 0 : BeginDeletion();
    long long made = 0;
    for (int m : members) {
        for (int k = 1; k <= Count && made < kMaxCopiesPerCall; ++k, ++made) {
            double a = k * Angle;
            // A single turn is subtracted. With Angle 150 and Count 3 the copies turn by 150, 300
            // and 90 degrees.
            if (a > 360) a -= 360;
            // Rotation is always in the xy plane about (CX, CY).
            RotateElement(*this, m, 1, CX, CY, a);
        }
        if (!Keep) {
            // The erasing highlight is reported so that the view shows the item going before it is
            // reset and soft-deleted.
            FItems[static_cast<std::size_t>(m)].Fhighlight = hlErasing;
            ReportOne(m);
            FItems[static_cast<std::size_t>(m)].Fhighlight = hlNormal;
            SoftDelete(m, number);
        }
    }
}

// ---- free functions ----

bool AcceptCoords(int t, coordsx& c) {
    // Every one of the six values must be finite, whatever the type, candles included.
    for (double v : c.c)
        if (!std::isfinite(v)) return false;  // a file can carry these in; nothing downstream can use them
    if (t != etCandle) {
        if (t == etPoint || t == etLine || t == etArc || t == etCircle) {
            if (!InRange(c.c[0]) || !InRange(c.c[1])) return false;
            // The second x of a line, or the radius of an arc or circle.
            if (t != etPoint && !InRange(c.c[3])) return false;
            if (!InRange(c.c[2])) c.c[2] = 0;
        }
    }
    // Start and end angles within 1e-4 degrees of each other make a full circle from 0 to 360.
    if (t == etArc && std::fabs(c.c[4] - c.c[5]) < 1e-4) {
        c.c[4] = 0;
        c.c[5] = 360;
    }
    return true;
}

int AddElement(TElements& elements, const TElementArgs& args) {
    coordsx c = args.c;
    const int t = args.etype;
    if (!AcceptCoords(t, c)) return 0;
    TElement& e = elements.Add();
    const int index = elements.Count() - 1;
    e.SetEtype(t);
    // A type-0 element is added with only its type set. Everything else stays at the defaults.
    if (t == 0) return index;
    e.SetCoords(c);
    e.SetLineColor(args.lineColor);
    e.SetFillColor(args.fillColor);
    e.SetLinetype(args.linetype);
    // Layers outside 1..254 go to 252, so a layer of 0 is stored as 252.
    e.SetLayer(args.layer >= 1 && args.layer <= 254 ? args.layer : 252);
    if (t == etText) {
        e.SetText(std::string(args.text));
        e.SetHighlight(0);
    } else {
        e.SetHighlight(args.highlight);
    }
    e.SetView(args.view <= 0 ? 1 : args.view);
    // Line types 10 and 20 are stored as 1 and 2, and those elements leave the extents alone.
    if (args.linetype == 10 || args.linetype == 20) {
        e.SetLinetype(args.linetype / 10);
    } else {
        e.SetDeleted(false);
        if (TSettings* s = elements.ExtentSettings()) UpdateExtents(*s, e);
    }
    return index;
}

void UpdateExtents(TSettings& s, const TElement& e) {
    const coordsx& c = e.Coords();
    switch (e.Etype()) {
        case etPoint:
            Widen(s, c.c[0], c.c[1]);
            break;
        case etLine:
        case etRectangle:
            Widen(s, c.c[0], c.c[1]);
            Widen(s, c.c[3], c.c[4]);
            break;
        case etArc:
            // An arc spanning more than 180 degrees widens the box by the square around its whole
            // circle. Any other arc widens it only by its two endpoints.
            if (c.c[5] - c.c[4] > 180) {
                Widen(s, c.c[0] + c.c[3], c.c[1] + c.c[3]);
                Widen(s, c.c[0] - c.c[3], c.c[1] - c.c[3]);
            } else {
                TDPoint a, b;
                ArcEndPoints(c.c[0], c.c[1], c.c[3], c.c[4], c.c[5], a, b);
                Widen(s, a.x, a.y);
                Widen(s, b.x, b.y);
            }
            break;
        // Circles, text and all other types widen nothing, but the clamp below still applies.
        default:
            break;
    }
    if (s.min_x < -kExtentLimit) s.min_x = -kExtentLimit;
    if (s.min_y < -kExtentLimit) s.min_y = -kExtentLimit;
    if (s.max_x > kExtentLimit) s.max_x = kExtentLimit;
    if (s.max_y > kExtentLimit) s.max_y = kExtentLimit;
}

void ComputeExtents(TSettings& s, const TElements& elements) {
    // The box starts inverted so that the first element sets it. With no qualifying element it
    // stays inverted, with min above max.
    s.max_x = -9000;
    s.max_y = -9000;
    s.min_x = 9000;
    s.min_y = 9000;
    for (const TElement& e : elements.Items()) {
        const int layer = e.Layer();
        if (e.Deleted() || layer < 0 || layer >= kLayerCount ||
            !s.visible_layer[static_cast<std::size_t>(layer)])
            continue;
        UpdateExtents(s, e);
    }
}

void ArcEndPoints(double cx, double cy, double r, double sa, double ea, TDPoint& start, TDPoint& end) {
    // Angles are in degrees. Both points get z 0.
    const double s = DegToRad(sa), e = DegToRad(ea);
    start = {cx + r * std::cos(s), cy + r * std::sin(s), 0};
    end = {cx + r * std::cos(e), cy + r * std::sin(e), 0};
}

double PlanarDistance(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2, dy = y1 - y2;
    // Gives 0 instead of a distance when either difference exceeds 100000.
    if (std::fabs(dx) > 100000 || std::fabs(dy) > 100000) return 0;
    const double sq = dx * dx + dy * dy;
    return sq > 0 ? std::sqrt(sq) : 0;
}

std::pair<double, double> TurnedPoint(double a, double b, double u, double v, double angle) {
    const double d = PlanarDistance(a, b, u, v);
    // Takes the direction from (a, b) to (u, v), adds the turn angle in degrees, and returns the
    // point at the same distance d in that direction.
    const double phi = DegToRad(VectorAngle(a, b, u, v, kRotationDegPerRad) + angle);
    return {a + d * std::cos(phi), b + d * std::sin(phi)};
}

void RotateElement(TElements& elements, int sourceIndex, int axis, double a, double b, double angle) {
    TElement* source = elements.GetElement(sourceIndex);
    if (!source) return;
    const int t = source->Etype();
    // Deleted is cleared even when the type below makes the function return without a copy.
    source->SetDeleted(false);
    if (t != etPoint && t != etLine && t != etArc) return;
    if (axis == 4) axis = 1;
    if (axis < 1 || axis > 3) return;
    TElementArgs args = CopyArgs(*source);
    // Index pairs of the plane's two coordinates within a point (x 0, y 1, z 2).
    const int u = axis == 3 ? 1 : 0;
    const int v = axis == 1 ? 1 : 2;
    auto turn = [&](double* p) { std::tie(p[u], p[v]) = TurnedPoint(a, b, p[u], p[v], angle); };
    turn(&args.c.c[0]);
    if (t == etLine) turn(&args.c.c[3]);
    // Arc angles change only for turns in the xy plane. In the other planes only the centre moves.
    if (t == etArc && axis == 1) {
        args.c.c[4] += angle;
        args.c.c[5] += angle;
        // Both angles drop by the same 360 degrees, so the span of the arc stays the same.
        if (args.c.c[4] > 360) {
            args.c.c[4] -= 360;
            args.c.c[5] -= 360;
        }
    }
    // CopyArgs gives the copy the new-copy highlight, and AddElement checks it like any other
    // element.
    AddElement(elements, args);
}

}  // namespace plandor
