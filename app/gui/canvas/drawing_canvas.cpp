/*
 * A Qt widget showing a drawing::Drawing: it keeps the drawing's viewport at the widget's size and
 * paints the drawing into a cached image, rebuilt only when its key (revision, size, colours,
 * window) or the font family changes. It draws a rubber band over that image and forwards mouse
 * events as signals carrying the engine's button and shift numbers. Each mouse event schedules a
 * repaint.
 */
#include "gui/canvas/drawing_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "gui/base/mouse_input.h"

namespace tv::canvas {

// The canvas reports buttons as the drawing engine numbers them.
static_assert(drawing::kLeftButton == 1 && drawing::kRightButton == 2 && drawing::kMiddleButton == 4);

DrawingCanvas::DrawingCanvas(drawing::Drawing& drawing, QWidget* parent)
    : QWidget(parent), drawing_(drawing) {
  setObjectName(QStringLiteral("DXF1"));
  // paintEvent covers the whole widget with the scene, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves with no button held also emit MouseMoved, with buttons 0.
  setMouseTracking(true);
  setMinimumSize(16, 16);
  SyncViewportSize();
}

void DrawingCanvas::SetDrawingFontFamily(const QString& family) {
  drawingFontFamily_ = family;
  // The font family is not part of SceneKey, so the cache is marked stale here.
  sceneValid_ = false;
  update();
}

void DrawingCanvas::SyncViewportSize() {
  // Sets the size only when it differs from the drawing's viewport.
  if (drawing_.ViewportWidth() != width() || drawing_.ViewportHeight() != height())
    drawing_.SetViewportSize(width(), height());
}

PaintOptions DrawingCanvas::Options() const {
  PaintOptions options;
  options.backColor = drawing_.BackColor();
  options.blackWhite = drawing_.DisplayBlackWhite();
  options.drawingFontFamily = drawingFontFamily_;
  return options;
}

DrawingCanvas::SceneKey DrawingCanvas::CurrentKey() const {
  SceneKey key;
  key.revision = drawing_.Revision();
  key.size = size();
  key.backColor = drawing_.BackColor();
  key.blackWhite = drawing_.DisplayBlackWhite();
  // Without a current window, hasWindow stays false and Scene fills the image with the back
  // colour.
  if (const auto window = DrawingPainter::CurrentWindow(drawing_)) {
    key.window = *window;
    key.hasWindow = true;
  }
  return key;
}

const QImage& DrawingCanvas::Scene() {
  SyncViewportSize();
  const SceneKey key = CurrentKey();
  // A matching key reuses the cached pixels without repainting.
  if (sceneValid_ && key == sceneKey_) return scene_;
  // The image is reallocated only on a size change; otherwise the new scene paints over the old
  // pixels.
  if (scene_.size() != size()) scene_ = QImage(size(), QImage::Format_RGB32);
  QPainter painter(&scene_);
  const PaintOptions options = Options();
  if (key.hasWindow) {
    painter_.Paint(painter, drawing_, QRectF(scene_.rect()), key.window, options);
  } else {
    painter.fillRect(scene_.rect(), ColorOf(options.backColor));
  }
  sceneKey_ = key;
  sceneValid_ = true;
  return scene_;
}

QImage DrawingCanvas::RenderImage() {
  // The copy stays valid after the next Scene call repaints the cache.
  return Scene().copy();
}

void DrawingCanvas::paintEvent(QPaintEvent* /*event*/) {
  const QImage& scene = Scene();
  QPainter painter(this);
  painter.drawImage(0, 0, scene);
  double x0, y0, x1, y1;
  // The band is drawn on the widget, not into the scene, so dragging it never invalidates the
  // cache.
  if (drawing_.RubberBand(x0, y0, x1, y1)) {
    QPen pen(ContrastTo(ColorOf(drawing_.BackColor())));
    pen.setStyle(Qt::DashLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Taking min and max of the corners keeps the rectangle valid when the band is dragged up or
    // left.
    painter.drawRect(
        QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1))));
  }
}

void DrawingCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SyncViewportSize();
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  emit MousePressed(gui::ButtonNumber(event->button()), gui::ShiftState(event->modifiers()),
                    static_cast<float>(p.x()), static_cast<float>(p.y()));
  update();
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  int buttons = 0;
  // Every held button is added: left and middle held give 1 + 4 = 5.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (event->buttons() & b) buttons |= gui::ButtonNumber(b);
  emit MouseMoved(buttons, gui::ShiftState(event->modifiers()), static_cast<float>(p.x()),
                  static_cast<float>(p.y()));
  update();
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  emit MouseReleased(gui::ButtonNumber(event->button()), gui::ShiftState(event->modifiers()),
                     static_cast<float>(p.x()), static_cast<float>(p.y()));
  update();
}

}  // namespace tv::canvas
