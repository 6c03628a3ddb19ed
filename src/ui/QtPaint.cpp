/*
 * Converts canvas colours, strokes, rectangles and points into Qt types and draws shapes with them
 * on any QPainter it is given.
 */
#include "ui/QtPaint.h"

#include <QPainterPath>
#include <algorithm>

namespace plandor::qtpaint {

QColor ColorOf(TAlphaColor argb) {
    // The value is read as 0xAARRGGBB, alpha first.
    return QColor::fromRgba(argb);
}

QPen PenOf(const TStroke& stroke) {
    QPen pen(ColorOf(stroke.color));
    // A negative width becomes 0, which Qt draws as a one-pixel cosmetic line.
    pen.setWidthF(std::max(0.0f, stroke.width));
    // Flat caps end a line exactly at its end points.
    pen.setCapStyle(Qt::FlatCap);
    switch (stroke.dash) {
        case TDashStyle::Solid:
            pen.setStyle(Qt::SolidLine);
            break;
        case TDashStyle::Dot:
            pen.setStyle(Qt::DotLine);
            break;
        case TDashStyle::DashDot:
            pen.setStyle(Qt::DashDotLine);
            break;
        case TDashStyle::DashDotDot:
            pen.setStyle(Qt::DashDotDotLine);
            break;
    }
    return pen;
}

QRectF RectOf(const TCanvasRect& r) {
    // Corners given in either order make the same rectangle.
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

QPolygonF PolygonOf(std::span<const TCanvasPoint> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Arc(QPainter& p, TCanvasPoint center, double radiusX, double radiusY, double startAngle,
         double sweepAngle, const TStroke& stroke) {
    const QRectF box(center.x - radiusX, center.y - radiusY, 2 * radiusX, 2 * radiusY);
    QPainterPath path;
    // Negating the angles turns clockwise canvas angles into Qt's counter-clockwise ones, and
    // moving to the arc's start keeps the path from drawing a line in from the origin; start 0 and
    // sweep 90 draw the quarter from three o'clock down to six o'clock on a y-down canvas.
    path.arcMoveTo(box, -startAngle);
    path.arcTo(box, -startAngle, -sweepAngle);
    p.setPen(PenOf(stroke));
    // With no brush only the outline is drawn, even if an earlier call left a fill brush on the
    // painter.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Ellipse(QPainter& p, const TCanvasRect& box, const TStroke& stroke) {
    p.setPen(PenOf(stroke));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(RectOf(box));
}

void Rect(QPainter& p, const TCanvasRect& box, const TStroke& stroke) {
    p.setPen(PenOf(stroke));
    p.setBrush(Qt::NoBrush);
    p.drawRect(RectOf(box));
}

void Polygon(QPainter& p, std::span<const TCanvasPoint> points, const TStroke& stroke) {
    p.setPen(PenOf(stroke));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(PolygonOf(points));
}

void FilledPolygon(QPainter& p, std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) {
    // Opacity, pen and brush are restored afterwards so they do not carry over to later drawing on
    // a shared painter.
    p.save();
    p.setOpacity(std::clamp(opacity, 0.0, 1.0));
    p.setPen(Qt::NoPen);
    p.setBrush(ColorOf(color));
    p.drawPolygon(PolygonOf(points));
    p.restore();
}

void Text(QPainter& p, const TCanvasRect& box, std::string_view text, const QFont& font, TAlphaColor color) {
    p.setFont(font);
    p.setPen(ColorOf(color));
    p.drawText(RectOf(box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, TextOf(text));
}

}  // namespace plandor::qtpaint
