#pragma once

#include <QString>
#include <QSvgRenderer>
#include <QWidget>

namespace plandor {

// The "Dimensions" tab: a drawing of the current layout type that shows what each input field
// measures. The drawing is vector art painted at the widget's size (kept in proportion, centred),
// so it stays sharp at any size and on high-density screens.
class TDimensionsPicture : public QWidget {
    Q_OBJECT
public:
    explicit TDimensionsPicture(QWidget* parent = nullptr);

    // Shows the drawing of a layout type (0 cone, 1 square to round, 2 spiral flight, 3 pipe
    // intersection); any other value shows the cone.
    void SetLayoutType(int layoutType);
    int LayoutType() const { return FLayoutType; }
    // Resource path of a layout type's drawing.
    static QString PicturePath(int layoutType);
    QString Source() const { return PicturePath(FLayoutType); }
    const QSvgRenderer& Renderer() const { return FRenderer; }

    QSize sizeHint() const override { return {500, 400}; }
    QSize minimumSizeHint() const override { return {125, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer FRenderer;
    int FLayoutType = -1;
};

}  // namespace plandor
