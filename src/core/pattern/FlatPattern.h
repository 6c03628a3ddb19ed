#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plandor {

// What a stroke of a flat pattern is for. Colour and layer follow from the role through one table
// (PatternStyle), so the generators say what a line means and never which pen draws it.
enum class PatternRole : uint8_t {
    Outline,          // the cut edge
    Overlap,          // flap edges beside the seams
    SideCut,          // where a side cut parts the piece
    BendLine,         // press-brake bend lines
    Seam,             // seam line, on the side-cut layer, never where it would be cut or bent
    DimensionLine,    // extension and dimension lines of the height mark, the angle mark's letter
    DimensionArrow,   // arrowheads, and the width mark and letters drawn with them
    AngleMark,        // the two arcs of the angle mark
    Frame,            // the sheet the piece needs, flaps included; never cut
};

struct TPatternLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct TPatternArc {
    double cx = 0, cy = 0, r = 0, start = 0, end = 0;  // degrees, counter-clockwise
};

struct TPatternStroke {
    PatternRole role = PatternRole::Outline;
    bool isArc = false;
    TPatternLine line;
    TPatternArc arc;
};

// Longest chord of the full-size forms' arcs, and the most chords one arc is split into.
inline constexpr double kPrintChordLength = 0.2;
inline constexpr int kMaxPrintChords = 20000;

// A point of the flat pattern.
struct TFlatPoint {
    double x = 0;
    double y = 0;
};
// Point at distance rho in the direction phi (degrees).
TFlatPoint Polar(double rho, double phiDegrees);

// Where a dimension mark's letter stands: 'X' the width, 'Y' the height, 'A' the angle; `size` is
// the letter's half height.
struct TPatternLetter {
    char letter = 0;
    double x = 0, y = 0, size = 0;
};

struct TPatternExtents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// A developed flat pattern as a value: its strokes in construction order, each with its role.
// The named parts are the strokes of one role (Part). Drawing it is DrawPattern's job.
class TFlatPattern {
  public:
    void Line(PatternRole role, double x1, double y1, double x2, double y2);
    void Arc(PatternRole role, double cx, double cy, double r, double start, double end);
    // Lines joining consecutive points.
    void Polyline(PatternRole role, const std::vector<TFlatPoint>& points);
    // An arc about the origin as chords of at most kPrintChordLength, for a cutting table that
    // follows lines; never fewer than one chord, so a short arc still closes the outline.
    void ArcAsChords(PatternRole role, double radius, double start, double end);
    // The grey frame along the extents the strokes have so far; returns those extents.
    TPatternExtents FrameExtents();

    const std::vector<TPatternStroke>& Strokes() const { return FStrokes; }
    // The letters of the dimension marks, for a view that writes each figure beside its letter.
    void PlaceLetter(const TPatternLetter& letter) { FLetters.push_back(letter); }
    const std::vector<TPatternLetter>& Letters() const { return FLetters; }
    std::vector<TPatternStroke> Part(PatternRole role) const;
    bool Empty() const { return FStrokes.empty(); }

    // The extents as the drawing surface measures them (a wide arc by its full circle's box,
    // every figure clamped to the surface's working range).
    TPatternExtents Extents() const;
    // Turns every stroke about the origin by `degrees`, as the drawing surface turns elements.
    void Turn(double degrees);
    void Shift(double dx, double dy);

  private:
    std::vector<TPatternStroke> FStrokes;
    std::vector<TPatternLetter> FLetters;
};

// Why a pattern could not be developed, and where the user reads it.
struct TEngineMessage {
    enum class Channel { None, MessageWindow, StatusLine };
    Channel channel = Channel::None;
    std::string text;

    static TEngineMessage Window(std::string text) { return {Channel::MessageWindow, std::move(text)}; }
    static TEngineMessage Status(std::string text) { return {Channel::StatusLine, std::move(text)}; }
    explicit operator bool() const { return channel != Channel::None; }
};

}  // namespace plandor
