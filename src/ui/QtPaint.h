#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <span>
#include <string_view>

#include "cad/Canvas.h"

// The drawing calls of a canvas carried out on a QPainter, shared by the screen canvas and the
// printer canvas: they differ only in where the painter paints and how fonts are sized.
namespace plandor::qtpaint {

QColor ColorOf(TAlphaColor argb);
QPen PenOf(const TStroke& stroke);
QRectF RectOf(const TCanvasRect& r);
QPolygonF PolygonOf(std::span<const TCanvasPoint> points);
QString TextOf(std::string_view text);

// Angles clockwise on the canvas (Qt's run counter-clockwise).
void Arc(QPainter& p, TCanvasPoint center, double radiusX, double radiusY, double startAngle,
         double sweepAngle, const TStroke& stroke);
void Ellipse(QPainter& p, const TCanvasRect& box, const TStroke& stroke);
void Rect(QPainter& p, const TCanvasRect& box, const TStroke& stroke);
void Polygon(QPainter& p, std::span<const TCanvasPoint> points, const TStroke& stroke);
void FilledPolygon(QPainter& p, std::span<const TCanvasPoint> points, TAlphaColor color, double opacity);
// Text at the top left of its box, vertically centred in it, never clipped.
void Text(QPainter& p, const TCanvasRect& box, std::string_view text, const QFont& font, TAlphaColor color);

}  // namespace plandor::qtpaint
