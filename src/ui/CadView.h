#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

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

    // A text written over the drawing beside a point of it (drawing units), on screen only: left
    // out where it would not fit in the view.
    struct TNote {
        double x = 0, y = 0, size = 0;  // the point and the half height of the mark it belongs to
        std::string text;
    };
    void SetNotes(std::function<std::vector<TNote>()> notes) { FNotes = std::move(notes); }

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
    std::function<std::vector<TNote>()> FNotes;
};

}  // namespace plandor
