/*
 * Implements the two canvases that draw nothing on screen. NullCanvas ignores every drawing call,
 * and RecordingCanvas appends one Primitive per call to its public primitives vector so tests can
 * inspect it. Both measure text through the same two helpers, so a layout computed against either
 * canvas comes out the same. Each recording method sets only the Primitive fields its kind uses
 * and leaves the rest at their defaults.
 */
#include "cad/Canvas.h"

namespace plandor {

namespace {

// Width counts bytes, not glyphs: 10 bytes at font size 12 give 0.6 × 12 × 10 = 72, and empty text
// gives 0.
double MeasureWidth(std::string_view text, const TFont& font) {
    return 0.6 * font.Size * static_cast<double>(text.size());
}
// Height ignores the text entirely, so every string, including an empty one, measures 1.2 × size,
// for example 14.4 at size 12.
double MeasureHeight(const TFont& font) {
    return 1.2 * font.Size;
}

}  // namespace

double NullCanvas::TextWidth(std::string_view text, const TFont& font) {
    return MeasureWidth(text, font);
}
double NullCanvas::TextHeight(std::string_view, const TFont& font) {
    return MeasureHeight(font);
}

void RecordingCanvas::Clear(TAlphaColor color) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::Clear;
    p.fill = color;
}

void RecordingCanvas::DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::Line;
    p.stroke = stroke;
    p.points = std::vector<TCanvasPoint>{a, b};
}

void RecordingCanvas::DrawArc(TCanvasPoint center, double radiusX, double radiusY, double startAngle,
                              double sweepAngle, const TStroke& stroke) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::Arc;
    p.stroke = stroke;
    // The centre is stored as the only entry of points; the radii and angles are kept as given,
    // with no normalising of the sweep.
    p.points = std::vector<TCanvasPoint>{center};
    p.radiusX = radiusX;
    p.radiusY = radiusY;
    p.startAngle = startAngle;
    p.sweepAngle = sweepAngle;
}

void RecordingCanvas::DrawEllipse(const TCanvasRect& box, const TStroke& stroke) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::Ellipse;
    p.stroke = stroke;
    p.box = box;
}

void RecordingCanvas::DrawRect(const TCanvasRect& box, const TStroke& stroke) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::Rect;
    p.stroke = stroke;
    p.box = box;
}

void RecordingCanvas::FillRect(const TCanvasRect& box, TAlphaColor color) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::FillRect;
    p.fill = color;
    p.box = box;
}

void RecordingCanvas::DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::Polygon;
    p.stroke = stroke;
    p.points = std::vector<TCanvasPoint>(points.begin(), points.end());
}

void RecordingCanvas::FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::FillPolygon;
    p.fill = color;
    p.points = std::vector<TCanvasPoint>(points.begin(), points.end());
    p.opacity = opacity;
}

// The font is discarded, so a test can check the box, colour and copied text but not the font.
void RecordingCanvas::FillText(const TCanvasRect& box, std::string_view text, const TFont&,
                               TAlphaColor color) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::Text;
    p.fill = color;
    p.box = box;
    p.text = std::string(text);
}

double RecordingCanvas::TextWidth(std::string_view text, const TFont& font) {
    return MeasureWidth(text, font);
}
double RecordingCanvas::TextHeight(std::string_view, const TFont& font) {
    return MeasureHeight(font);
}

void RecordingCanvas::BeginDoc(std::string_view title) {
    Primitive& p = primitives.emplace_back();
    p.kind = Kind::BeginDoc;
    p.text = std::string(title);
}

void RecordingCanvas::EndDoc() {
    primitives.emplace_back().kind = Kind::EndDoc;
}

// Returns copies, so changing the result leaves primitives untouched; if no primitive matches, the
// result is empty.
std::vector<RecordingCanvas::Primitive> RecordingCanvas::Of(Kind kind) const {
    std::vector<Primitive> out;
    for (const Primitive& p : primitives)
        if (p.kind == kind) out.push_back(p);
    return out;
}

}  // namespace plandor
