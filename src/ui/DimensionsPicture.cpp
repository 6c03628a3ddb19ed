/*
 * Chooses one of four resource drawings by layout type and paints it. A type outside 0..3 becomes
 * 0, both in PicturePath and in SetLayoutType. The renderer reloads only when the type really
 * changes. Painting scales the drawing's view box to the widget, keeping its proportions, and
 * centres it.
 */
#include "ui/DimensionsPicture.h"

#include <QPainter>

namespace plandor {

namespace {
const char* const kPictures[] = {":/pictures/dimensions_cone.svg", ":/pictures/dimensions_square.svg",
                                 ":/pictures/dimensions_spiral.svg", ":/pictures/dimensions_pipe.svg"};
}  // namespace

TDimensionsPicture::TDimensionsPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("DimensionsPicture");
    // The drawings are black on white whatever the desktop theme.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // FLayoutType starts at -1, so this first call always differs and loads the cone.
    SetLayoutType(0);
}

QString TDimensionsPicture::PicturePath(int layoutType) {
    return kPictures[layoutType >= 0 && layoutType < 4 ? layoutType : 0];
}

void TDimensionsPicture::SetLayoutType(int layoutType) {
    if (layoutType < 0 || layoutType >= 4) layoutType = 0;
    if (layoutType == FLayoutType) return;
    FLayoutType = layoutType;
    FRenderer.load(PicturePath(layoutType));
    update();
}

void TDimensionsPicture::paintEvent(QPaintEvent*) {
    // Nothing is drawn when the resource failed to load or has an empty view box; the white
    // background still fills.
    if (!FRenderer.isValid()) return;
    const QSizeF drawing = FRenderer.viewBoxF().size();
    if (drawing.isEmpty()) return;
    // Example: a 400x200 view box in a 500x400 widget scales to 500x250 and is placed at y=75.
    const QSizeF fitted = drawing.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    FRenderer.render(&painter, target);
}

}  // namespace plandor
