#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad/CadTypes.h"

namespace plandor {

class TSettings;

// Element type codes.
inline constexpr int etPoint = 1;
inline constexpr int etLine = 2;
inline constexpr int etArc = 3;
inline constexpr int etCircle = 4;
inline constexpr int etText = 5;
inline constexpr int etArrow = 6;
inline constexpr int etLeader = 7;
inline constexpr int etWitness = 9;
inline constexpr int etImage = 10;
inline constexpr int etEllipse = 12;
inline constexpr int etRectangle = 13;
inline constexpr int etCandle = 15;

// Highlight states with a meaning in the system.
inline constexpr int hlNormal = 0;
inline constexpr int hlGroup = 2;
inline constexpr int hlErasing = 3;
inline constexpr int hlNewCopy = 5;
inline constexpr int hlChain = 8;

// One CAD element, stored by value in its collection. c1..c6 mean different things per type
// (points x y z; lines x1 y1 z1 x2 y2 z2; arcs cx cy cz r start end; text x y; rectangles
// cx cy 0 width height 0). Elements hold no reference to their collection: whatever needs the
// surface goes through the collection or the surface.
class TElement {
  public:
    int Etype() const { return Fetype; }
    void SetEtype(int v) { Fetype = v; }
    TAlphaColor LineColor() const { return FLineColor; }
    void SetLineColor(TAlphaColor v) { FLineColor = v; }
    TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(TAlphaColor v) { FFillColor = v; }
    int linetype() const { return Flinetype; }
    void SetLinetype(int v) { Flinetype = v; }
    int view() const { return Fview; }
    void SetView(int v) { Fview = v; }
    int Layer() const { return Flayer; }
    void SetLayer(int v) { Flayer = v; }
    std::int64_t Highlight() const { return Fhighlight; }
    void SetHighlight(std::int64_t v) { Fhighlight = static_cast<std::uint8_t>(v); }
    bool Deleted() const { return Fdeleted; }
    void SetDeleted(bool v) { Fdeleted = v; }
    int DeleteNumber() const { return Fdeletenumber; }
    std::int64_t Tag() const { return FTag; }
    void SetTag(std::int64_t v) { FTag = v; }
    const std::string& text() const { return FText; }
    void SetText(std::string v) { FText = std::move(v); }
    int ID() const { return FID; }

    // Index 1..6; any other index reads 0 and ignores the write.
    double GetCoord(int index) const { return index >= 1 && index <= 6 ? FCoords.c[index - 1] : 0.0; }
    void SetCoord(int index, double value) {
        if (index >= 1 && index <= 6) FCoords.c[index - 1] = value;
    }
    const coordsx& Coords() const { return FCoords; }
    void SetCoords(const coordsx& c) { FCoords = c; }

    // Copies everything but the collection identity (ID).
    void Assign(const TElement& source);

  private:
    friend class TElements;

    int Fetype = 0;
    TAlphaColor FLineColor = 0;
    TAlphaColor FFillColor = 0;
    int Flinetype = 0;
    int Fview = 0;
    int Flayer = 0;
    int Fdeletenumber = 0;
    int FID = 0;
    std::uint8_t Fhighlight = 0;
    bool Fdeleted = false;
    std::int64_t FTag = 0;
    coordsx FCoords;
    std::string FText;
};

// A change of a collection that alters what a view of it shows.
struct TElementsChange {
    std::span<const TElement> Items;  // items that look different now (their highlight changed)
    bool Removed = false;             // items went away: the whole drawing must be shown afresh
};

// The element collection of one drawing surface. Items are addressed by 0-based index; soft
// deletion keeps indices stable until ClearDeleted or DeleteDuplicates frees items. The collection
// knows nothing of the surface: it widens the extents of the settings it was given and reports
// changes a view must show through OnChange.
class TElements {
  public:
    explicit TElements(TSettings* extents = nullptr) : FExtents(extents) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    TElement& operator[](int index) { return FItems[static_cast<std::size_t>(index)]; }
    const TElement& operator[](int index) const { return FItems[static_cast<std::size_t>(index)]; }
    TElement* GetElement(int index);  // nullptr outside 0..Count-1
    const TElement* GetElement(int index) const;
    void SetElement(int index, const TElement& source);  // ignored outside 0..Count-1
    std::span<TElement> Items() { return FItems; }
    std::span<const TElement> Items() const { return FItems; }

    TElement& Add();               // a new empty item at the end
    TElement* Insert(int index);   // a new empty item before index; nullptr when out of 0..Count
    TElement* FindItemID(int id);  // nullptr when no item has that ID
    void Delete(int index);        // frees one item (later indices shift down)
    void Clear();
    void Reserve(int count) { FItems.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
    std::size_t Capacity() const { return FItems.capacity(); }

    // The settings whose extents AddElement widens, or none.
    TSettings* ExtentSettings() const { return FExtents; }

    void Assign(const TElements& source);

    // Soft deletion. Every call of SoftDelete is one numbered deletion: the items marked in it
    // share one delete number, and UndeleteLast restores the items of the most recent one.
    int BeginDeletion() { return ++FHighestDeleteNumber; }
    void SoftDelete(int index, int deleteNumber);
    void SoftDelete(int index) { SoftDelete(index, BeginDeletion()); }
    void UndeleteLast();
    int HighestDeleteNumber() const { return FHighestDeleteNumber; }
    void ClearDeleted();
    void DeleteDuplicates(bool IgnoreLayer);

    void AddToGroup(int Index);
    void ClearGroup();
    void DeleteGroup();
    void ShiftGroup(int Count, bool Keep, double DX, double DY, double DZ);
    void RotateGroup(int Count, bool Keep, double Angle, double CX, double CY);

    bool Changed = false;
    std::int64_t Tag = 0;
    // Called after every change a view must show; an assignment keeps the receiver's.
    std::function<void(const TElementsChange&)> OnChange;

  protected:
    void CopyCollection(const TElements& source);

  private:
    void Report(const TElementsChange& change);
    void ReportOne(int index);

    std::vector<TElement> FItems;
    TSettings* FExtents = nullptr;
    int FNextID = 0;
    int FHighestDeleteNumber = 0;
};

// Copies of connected elements of a surface's collection; each copy's Tag is the index of its source.
class TElementChain : public TElements {
  public:
    using TElements::TElements;
    void Assign(const TElementChain& source);

    TDPoint ChainStartPoint;
    TDPoint ChainEndPoint;
};

// Arguments of AddElement besides the collection. For text elements `text` is stored and the
// highlight is 0; every other type stores `highlight`.
struct TElementArgs {
    int etype = 0;
    TAlphaColor lineColor = 0;
    TAlphaColor fillColor = 0;
    int linetype = 0;
    int layer = 1;
    coordsx c{};
    std::string_view text{};
    int highlight = 0;
    int view = 1;
};

// The one way elements enter a collection. Validates coordinates (out-of-range or non-finite
// positions reject the element), turns near-zero arcs into full circles, mends layer and view,
// and widens the owning surface's extents unless the line type is 10 or 20. Returns the new
// item's index, or 0 when the element was rejected.
int AddElement(TElements& elements, const TElementArgs& args);
// What AddElement makes of an element's coordinates: false when it would refuse them (not finite,
// or a position outside the working range); a misplaced z becomes 0 and a near-zero arc a full circle.
bool AcceptCoords(int etype, coordsx& c);

// Widens the extents in settings by one element, then clamps them to +-10000.
void UpdateExtents(TSettings& settings, const TElement& element);
// Resets the extents and widens them by every element that is not deleted and on a visible layer.
void ComputeExtents(TSettings& settings, const TElements& elements);

// Start and end points of an arc.
void ArcEndPoints(double cx, double cy, double r, double sa, double ea, TDPoint& start, TDPoint& end);
// Euclidean distance; 0 when either difference exceeds 100000 or the result is not positive.
double PlanarDistance(double x1, double y1, double x2, double y2);

// Appends to `elements` a copy of `source` rotated about (a, b) by `angle` degrees in the plane
// of `axis` (1 or 4: xy, 2: xz, 3: yz) with highlight 5; only points, lines and arcs are copied.
// Clears Deleted on the source.
void RotateElement(TElements& elements, int sourceIndex, int axis, double a, double b, double angle);
// The point (u, v) of a plane turned by `angle` degrees about (a, b), as RotateElement turns it.
std::pair<double, double> TurnedPoint(double a, double b, double u, double v, double angle);

}  // namespace plandor
