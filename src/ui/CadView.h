#pragma once

#include <QTimer>
#include <QWidget>

#include "ui/QPainterCanvas.h"

namespace plandor {

class TCadDraw;

// Shows a drawing surface: the surface draws into this view's canvas whenever it redraws and asks
// for a repaint; mouse, wheel and size changes go to the surface, which owns zoom, pan and pick.
class TCadView : public QWidget {
    Q_OBJECT
  public:
    TCadView(TCadDraw& draw, const char* name, QWidget* parent = nullptr);
    ~TCadView() override;
    TCadDraw& Draw() { return FDraw; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void UpdateCursor();

    TCadDraw& FDraw;
    TQPainterCanvas FCanvas;
    // A wheel zoom of a large drawing shows part of it while the wheel turns; the whole drawing
    // comes back when the wheel has rested this long.
    QTimer FWheelRest;
};

}  // namespace plandor
