#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cad/CadTypes.h"
#include "cad/Settings.h"

namespace plandor {

enum class TDashStyle { Solid, Dot, DashDot, DashDotDot };

struct TStroke {
    TAlphaColor color = 0xFF000000;
    float width = 1;
    TDashStyle dash = TDashStyle::Solid;
};

// A point or box on a canvas, in its own units (pixels on screen, device units on a printer).
struct TCanvasPoint {
    double x = 0;
    double y = 0;
};

struct TCanvasRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where drawings go: the screen bitmap, a printer page, a PDF page or a recording for tests.
// The y axis points down. Angles are degrees measured clockwise from +x as seen on the canvas,
// and a positive sweep runs clockwise.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void BeginScene() {}
    virtual void EndScene() {}
    virtual void Clear(TAlphaColor color) = 0;
    virtual void DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) = 0;
    virtual void DrawArc(TCanvasPoint center, double radiusX, double radiusY, double startAngle,
                         double sweepAngle, const TStroke& stroke) = 0;
    virtual void DrawEllipse(const TCanvasRect& box, const TStroke& stroke) = 0;
    virtual void DrawRect(const TCanvasRect& box, const TStroke& stroke) = 0;
    virtual void FillRect(const TCanvasRect& box, TAlphaColor color) = 0;
    virtual void DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) = 0;
    virtual void FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) = 0;
    // Text on one line, left aligned and vertically centred in the box.
    virtual void FillText(const TCanvasRect& box, std::string_view text, const TFont& font,
                          TAlphaColor color) = 0;
    virtual double TextWidth(std::string_view text, const TFont& font) = 0;
    virtual double TextHeight(std::string_view text, const TFont& font) = 0;
};

// A canvas on a printed document. Page sizes are in the canvas's device units.
class TPrinterCanvas : public Canvas {
  public:
    virtual void BeginDoc(std::string_view title) = 0;
    virtual void EndDoc() = 0;
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;
};

// Draws nothing; measures text as the recording canvas does.
class NullCanvas : public Canvas {
  public:
    void Clear(TAlphaColor) override {}
    void DrawLine(TCanvasPoint, TCanvasPoint, const TStroke&) override {}
    void DrawArc(TCanvasPoint, double, double, double, double, const TStroke&) override {}
    void DrawEllipse(const TCanvasRect&, const TStroke&) override {}
    void DrawRect(const TCanvasRect&, const TStroke&) override {}
    void FillRect(const TCanvasRect&, TAlphaColor) override {}
    void DrawPolygon(std::span<const TCanvasPoint>, const TStroke&) override {}
    void FillPolygon(std::span<const TCanvasPoint>, TAlphaColor, double) override {}
    void FillText(const TCanvasRect&, std::string_view, const TFont&, TAlphaColor) override {}
    double TextWidth(std::string_view text, const TFont& font) override;
    double TextHeight(std::string_view text, const TFont& font) override;
};

// Keeps every primitive so tests can assert what was drawn. Text is measured as 0.6 of the font
// size per byte wide and 1.2 of the size high.
class RecordingCanvas : public TPrinterCanvas {
  public:
    enum class Kind {
        Clear,
        Line,
        Arc,
        Ellipse,
        Rect,
        FillRect,
        Polygon,
        FillPolygon,
        Text,
        BeginDoc,
        EndDoc
    };

    struct Primitive {
        Kind kind = Kind::Line;
        TStroke stroke;                    // strokes
        TAlphaColor fill = 0;              // clear, filled shapes and text
        std::vector<TCanvasPoint> points;  // line ends, polygon corners, arc centre
        TCanvasRect box;                   // ellipses, rectangles, text
        double radiusX = 0, radiusY = 0, startAngle = 0, sweepAngle = 0;  // arcs
        double opacity = 1;
        std::string text;  // text, document title
    };

    explicit RecordingCanvas(double pageWidth = 1000, double pageHeight = 1400)
        : FPageWidth(pageWidth), FPageHeight(pageHeight) {}

    void BeginScene() override { ++scenesBegun; }
    void EndScene() override { ++scenesEnded; }
    void Clear(TAlphaColor color) override;
    void DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) override;
    void DrawArc(TCanvasPoint center, double radiusX, double radiusY, double startAngle, double sweepAngle,
                 const TStroke& stroke) override;
    void DrawEllipse(const TCanvasRect& box, const TStroke& stroke) override;
    void DrawRect(const TCanvasRect& box, const TStroke& stroke) override;
    void FillRect(const TCanvasRect& box, TAlphaColor color) override;
    void DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) override;
    void FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) override;
    void FillText(const TCanvasRect& box, std::string_view text, const TFont& font,
                  TAlphaColor color) override;
    double TextWidth(std::string_view text, const TFont& font) override;
    double TextHeight(std::string_view text, const TFont& font) override;
    void BeginDoc(std::string_view title) override;
    void EndDoc() override;
    double PageWidth() const override { return FPageWidth; }
    double PageHeight() const override { return FPageHeight; }

    // Primitives of one kind, in drawing order.
    std::vector<Primitive> Of(Kind kind) const;
    void Reset() { primitives.clear(); }

    std::vector<Primitive> primitives;
    int scenesBegun = 0;
    int scenesEnded = 0;

  private:
    double FPageWidth;
    double FPageHeight;
};

}  // namespace plandor
