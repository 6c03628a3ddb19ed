#include "ui/QPainterCanvas.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace plandor {

namespace {
QColor ColorOf(TAlphaColor argb) { return QColor::fromRgba(argb); }

QPen PenOf(const TStroke& stroke) {
    QPen pen(ColorOf(stroke.color));
    pen.setWidthF(std::max(0.0f, stroke.width));
    pen.setCapStyle(Qt::FlatCap);
    switch (stroke.dash) {
        case TDashStyle::Solid: pen.setStyle(Qt::SolidLine); break;
        case TDashStyle::Dot: pen.setStyle(Qt::DotLine); break;
        case TDashStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
        case TDashStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    }
    return pen;
}

QRectF RectOf(const TCanvasRect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized(); }

QPolygonF PolygonOf(std::span<const TCanvasPoint> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

QFont FontOf(const TFont& font) {
    QFont f(QString::fromStdString(font.Family));
    f.setPointSizeF(font.Size > 0 ? font.Size : 10);
    return f;
}
}  // namespace

TQPainterCanvas::TPaint::TPaint(TQPainterCanvas& canvas)
    : FPainter(canvas.FScene.get()), FOwn(FPainter == nullptr) {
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
    FLines.clear();
    FScene.reset();
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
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
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRectF(QPointF(0, 0), FImage.deviceIndependentSize()), ColorOf(color));
    p->restore();
}

void TQPainterCanvas::DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) {
    if (FScene) {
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
    // The canvas measures angles clockwise on screen; Qt measures them counter-clockwise.
    const QRectF box(center.x - radiusX, center.y - radiusY, 2 * radiusX, 2 * radiusY);
    QPainterPath path;
    path.arcMoveTo(box, -startAngle);
    path.arcTo(box, -startAngle, -sweepAngle);
    TPaint p(*this);
    p->setPen(PenOf(stroke));
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
}

void TQPainterCanvas::DrawEllipse(const TCanvasRect& box, const TStroke& stroke) {
    TPaint p(*this);
    p->setPen(PenOf(stroke));
    p->setBrush(Qt::NoBrush);
    p->drawEllipse(RectOf(box));
}

void TQPainterCanvas::DrawRect(const TCanvasRect& box, const TStroke& stroke) {
    TPaint p(*this);
    p->setPen(PenOf(stroke));
    p->setBrush(Qt::NoBrush);
    p->drawRect(RectOf(box));
}

void TQPainterCanvas::FillRect(const TCanvasRect& box, TAlphaColor color) {
    TPaint p(*this);
    p->fillRect(RectOf(box), ColorOf(color));
}

void TQPainterCanvas::DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) {
    TPaint p(*this);
    p->setPen(PenOf(stroke));
    p->setBrush(Qt::NoBrush);
    p->drawPolygon(PolygonOf(points));
}

void TQPainterCanvas::FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) {
    TPaint p(*this);
    p->save();
    p->setOpacity(std::clamp(opacity, 0.0, 1.0));
    p->setPen(Qt::NoPen);
    p->setBrush(ColorOf(color));
    p->drawPolygon(PolygonOf(points));
    p->restore();
}

void TQPainterCanvas::FillText(const TCanvasRect& box, std::string_view text, const TFont& font, TAlphaColor color) {
    TPaint p(*this);
    p->setFont(FontOf(font));
    p->setPen(ColorOf(color));
    p->drawText(RectOf(box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double TQPainterCanvas::TextWidth(std::string_view text, const TFont& font) {
    return QFontMetricsF(FontOf(font)).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

double TQPainterCanvas::TextHeight(std::string_view, const TFont& font) { return QFontMetricsF(FontOf(font)).height(); }

}  // namespace plandor
