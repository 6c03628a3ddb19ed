/*
 * Draws onto an image held by the canvas with a QPainter, batching lines during a scene. Between
 * BeginScene and EndScene one painter stays open, and DrawLine queues lines of one stroke in
 * FLines; every other drawing call goes through TPaint, which paints the queue first and then
 * borrows the scene painter or opens a short-lived one. SetSize replaces the image and drops the
 * scene and any queued lines.
 */
#include "ui/QPainterCanvas.h"

#include <QFontMetricsF>

#include "ui/QtPaint.h"

namespace plandor {

namespace {
using namespace qtpaint;

QFont FontOf(const TFont& font) {
    QFont f(QString::fromStdString(font.Family));
    // A size of zero or below falls back to 10 points.
    f.setPointSizeF(font.Size > 0 ? font.Size : 10);
    return f;
}
}  // namespace

TQPainterCanvas::TPaint::TPaint(TQPainterCanvas& canvas)
    : FPainter(canvas.FScene.get()), FOwn(FPainter == nullptr) {
    // Queued lines are painted before this shape so they stay beneath it, as they were drawn
    // first.
    canvas.FlushLines();
    if (FOwn) {
        FPainter = new QPainter(&canvas.FImage);
        FPainter->setRenderHint(QPainter::Antialiasing);
    }
}

TQPainterCanvas::TPaint::~TPaint() {
    if (FOwn) delete FPainter;
}

void TQPainterCanvas::SetSize(int width, int height, double devicePixelRatio) {
    // The scene painter works on the old image, so it and its queued lines are dropped before the
    // image is replaced.
    FLines.clear();
    FScene.reset();
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // The image holds device pixels: 800 by 600 at ratio 1.5 gives 1200 by 900, never less than 1
    // by 1.
    FImage = QImage(std::max(1, int(width * ratio)), std::max(1, int(height * ratio)),
                    QImage::Format_ARGB32_Premultiplied);
    FImage.setDevicePixelRatio(ratio);
    FImage.fill(Qt::white);
}

void TQPainterCanvas::BeginScene() {
    FScene = std::make_unique<QPainter>(&FImage);
    FScene->setRenderHint(QPainter::Antialiasing);
}

void TQPainterCanvas::EndScene() {
    FlushLines();
    FScene.reset();
}

void TQPainterCanvas::FlushLines() {
    if (FLines.empty() || !FScene) return;
    FScene->setPen(PenOf(FLineStroke));
    FScene->drawLines(FLines.data(), static_cast<int>(FLines.size()));
    FLines.clear();
}

void TQPainterCanvas::Clear(TAlphaColor color) {
    TPaint p(*this);
    p->save();
    // Source mode writes the colour, alpha included, instead of blending it over the old picture;
    // save and restore keep this from leaking into a shared scene painter.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    // The size is in logical pixels, matching the painter's coordinates.
    p->fillRect(QRectF(QPointF(0, 0), FImage.deviceIndependentSize()), ColorOf(color));
    p->restore();
}

void TQPainterCanvas::DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) {
    if (FScene) {
        // A line with a different stroke ends the current batch, since one drawLines call uses one
        // pen.
        const bool same = FLineStroke.color == stroke.color && FLineStroke.width == stroke.width &&
                          FLineStroke.dash == stroke.dash;
        if (!same) FlushLines();
        FLineStroke = stroke;
        FLines.emplace_back(a.x, a.y, b.x, b.y);
        return;
    }
    TPaint p(*this);
    p->setPen(PenOf(stroke));
    p->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void TQPainterCanvas::DrawArc(TCanvasPoint center, double radiusX, double radiusY, double startAngle,
                              double sweepAngle, const TStroke& stroke) {
    TPaint p(*this);
    Arc(*p, center, radiusX, radiusY, startAngle, sweepAngle, stroke);
}

void TQPainterCanvas::DrawEllipse(const TCanvasRect& box, const TStroke& stroke) {
    TPaint p(*this);
    Ellipse(*p, box, stroke);
}

void TQPainterCanvas::DrawRect(const TCanvasRect& box, const TStroke& stroke) {
    TPaint p(*this);
    Rect(*p, box, stroke);
}

void TQPainterCanvas::FillRect(const TCanvasRect& box, TAlphaColor color) {
    TPaint p(*this);
    p->fillRect(RectOf(box), ColorOf(color));
}

void TQPainterCanvas::DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) {
    TPaint p(*this);
    Polygon(*p, points, stroke);
}

void TQPainterCanvas::FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) {
    TPaint p(*this);
    FilledPolygon(*p, points, color, opacity);
}

void TQPainterCanvas::FillText(const TCanvasRect& box, std::string_view text, const TFont& font,
                               TAlphaColor color) {
    TPaint p(*this);
    Text(*p, box, text, FontOf(font), color);
}

double TQPainterCanvas::TextWidth(std::string_view text, const TFont& font) {
    return QFontMetricsF(FontOf(font))
        .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// The height is the font's line height; the text itself does not change it.
double TQPainterCanvas::TextHeight(std::string_view, const TFont& font) {
    return QFontMetricsF(FontOf(font)).height();
}

}  // namespace plandor
