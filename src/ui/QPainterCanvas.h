#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <memory>
#include <vector>

#include "cad/Canvas.h"

namespace plandor {

// A canvas over an image the widget shows. The image has the screen's device pixels while the
// drawing works in the widget's logical pixels, so patterns stay crisp on HiDPI screens.
class TQPainterCanvas : public Canvas {
  public:
    void SetSize(int width, int height, double devicePixelRatio);
    const QImage& Image() const { return FImage; }

    void BeginScene() override;
    void EndScene() override;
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

  private:
    // The painter of the running scene, or one opened for a single immediate drawing call.
    class TPaint {
      public:
        explicit TPaint(TQPainterCanvas& canvas);
        ~TPaint();
        QPainter* operator->() { return FPainter; }
        QPainter& operator*() { return *FPainter; }

      private:
        QPainter* FPainter;
        bool FOwn;
    };

    // Lines of one stroke in a running scene are collected and painted in one call: a pattern of
    // 100,000 short lines costs far less that way than line by line. Any other drawing call, and
    // the end of the scene, paints what is pending first, so the order of the picture is kept.
    void FlushLines();

    QImage FImage{1, 1, QImage::Format_ARGB32_Premultiplied};
    std::unique_ptr<QPainter> FScene;
    std::vector<QLineF> FLines;
    TStroke FLineStroke;
};

}  // namespace plandor
