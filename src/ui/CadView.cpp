/*
 * Connects a Qt widget to a drawing surface. The constructor gives the surface this view's canvas
 * and a repaint hook, and the destructor takes both back. Mouse events become the surface's own
 * event records, with modifier keys and buttons packed into one bit set, and the cursor is read
 * back from the surface after each one. Painting copies the image the surface drew, then lays any
 * notes over it. A single-shot timer, restarted by each wheel step that zooms, tells the surface
 * when the wheel has come to rest.
 */
#include "ui/CadView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "cad/CadDraw.h"

namespace plandor {

namespace {
// Each Qt modifier or button sets its own ss* flag. Shift held with the left button gives ssShift
// | ssLeft.
unsigned ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    unsigned s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// The button that changed gives Left unless it was right or middle. A move with no change
// (Qt::NoButton) therefore reports Left, and the shift flags show what is really held.
TMouseEvent EventOf(const QMouseEvent* e) {
    TMouseButton button = TMouseButton::Left;
    if (e->button() == Qt::RightButton) button = TMouseButton::Right;
    if (e->button() == Qt::MiddleButton) button = TMouseButton::Middle;
    const QPointF p = e->position();
    // The changed button is ORed into buttons() because Qt no longer lists a released button
    // there, so a release still carries its own flag.
    return {.button = button,
            .shift = ShiftOf(e->modifiers(), e->buttons() | e->button()),
            .x = static_cast<float>(p.x()),
            .y = static_cast<float>(p.y())};
}
}  // namespace

TCadView::TCadView(TCadDraw& draw, const char* name, QWidget* parent) : QWidget(parent), FDraw(draw) {
    setObjectName(name);
    setMinimumSize(100, 100);
    setMouseTracking(true);
    // The canvas image covers the whole widget, so Qt need not clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FDraw.SetCanvas(&FCanvas);
    // Any redraw of the surface now schedules a repaint through update(), and Qt merges several
    // requests into one paint.
    FDraw.OnRepaintRequest = [this](TCadDraw&) { update(); };
    FWheelRest.setSingleShot(true);
    FWheelRest.setInterval(150);
    // Each zooming wheel step restarts this 150 ms timer. The surface finishes the wheel zoom only
    // after 150 ms pass with no further step.
    connect(&FWheelRest, &QTimer::timeout, this, [this] { FDraw.FinishWheelZoom(); });
}

// The surface is held by reference and lives on after the view, so it must lose its hook and
// canvas before this object goes.
TCadView::~TCadView() {
    FDraw.OnRepaintRequest = nullptr;
    FDraw.SetCanvas(nullptr);
}

void TCadView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), FCanvas.Image());
    if (!FNotes) return;
    // Notes must fit 3 pixels inside every edge of the view.
    const QRect room = rect().adjusted(3, 3, -3, -3);
    const QFontMetrics metrics(font());
    painter.setPen(QColor(0, 255, 255));
    for (const TNote& note : FNotes()) {
        const TPixel at = FDraw.ToPixel(note.x, note.y, 0);
        const TPixel edge = FDraw.ToPixel(note.x + note.size, note.y, 0);
        // The mark's half width in pixels comes from projecting a point `size` drawing units to
        // the right. std::abs keeps it positive whichever way x runs on screen.
        const double half = std::abs(edge.x - at.x);
        const QString text = QString::fromStdString(note.text);
        QRect box = metrics.boundingRect(text);
        // Right of the mark, else left of it; left out where neither fits.
        box.moveTo(static_cast<int>(at.x + half + 4), static_cast<int>(at.y) - box.height() / 2);
        // Example: a mark at x=500 with half=10 puts the text's left edge at 514. If that
        // overflows, the text's right edge moves to 486.
        if (!room.contains(box)) box.moveRight(static_cast<int>(at.x - half - 4));
        if (!room.contains(box)) continue;
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void TCadView::resizeEvent(QResizeEvent*) {
    // The canvas takes its new size, with the device pixel ratio, before the surface redraws, so
    // the redraw finds a canvas of the right size.
    FCanvas.SetSize(width(), height(), devicePixelRatioF());
    FDraw.Resize(width(), height());  // zooms to the extents for the new size and redraws
}

// Every mouse handler forwards the event and then re-reads the cursor, since the surface may
// change its cursor on any event.
void TCadView::mousePressEvent(QMouseEvent* event) {
    FDraw.MouseDown(EventOf(event));
    UpdateCursor();
}

void TCadView::mouseMoveEvent(QMouseEvent* event) {
    FDraw.MouseMove(EventOf(event));
    UpdateCursor();
}

void TCadView::mouseReleaseEvent(QMouseEvent* event) {
    FDraw.MouseUp(EventOf(event));
    UpdateCursor();
}

void TCadView::wheelEvent(QWheelEvent* event) {
    TWheelEvent e{.shift = ShiftOf(event->modifiers(), event->buttons()), .delta = event->angleDelta().y()};
    FDraw.MouseWheel(e);
    // Only a step that zoomed restarts the rest timer. The event is accepted so a parent does not
    // also scroll.
    if (FDraw.WheelZoomFlag()) FWheelRest.start();
    event->accept();
}

void TCadView::UpdateCursor() {
    setCursor(FDraw.Cursor() == TCursor::Cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

}  // namespace plandor
