/*
 * Maps positions from scale units to pixels and draws them at once into one QImage, the only store
 * of the picture. The drawing methods share the mode, line width, colours and font set beforehand,
 * and they draw nothing while the image has no pixels. Lines, boxes, circles and text open a
 * painter for the one call, so none is active when Resize replaces the image. One-pixel dots skip
 * the painter and write the pixel directly.
 */
#include "about/Canvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <numbers>

namespace vortisma {

QColor ToQColor(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

namespace {

// Swaps red and blue, because QRgb keeps red in the higher byte, and makes the pixel opaque:
// 0x0000FF, pure red, becomes 0xFFFF0000.
uint32_t ToImagePixel(uint32_t colour) {
  return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// A painter on the image in the canvas's drawing mode, without smoothing: every pixel is
// either drawn or not, so that drawing twice by exclusive or restores the picture.
class CanvasPainter : public QPainter {
 public:
  CanvasPainter(QImage& image, DrawMode mode) : QPainter(&image) {
    setRenderHint(QPainter::Antialiasing, false);
    setCompositionMode(mode == DrawMode::XorPen ? QPainter::RasterOp_SourceXorDestination
                                                : QPainter::CompositionMode_Source);
  }
};

// Qt counts arc angles in sixteenths of a degree: pi / 2 becomes 90 x 16 = 1440.
constexpr float kRadiansToQtAngle = 180.0f / std::numbers::pi_v<float> * 16.0f;

}  // namespace

Canvas::Canvas() : image_(0, 0, QImage::Format_RGB32) {
  font_.setStyleHint(QFont::SansSerif);
}

void Canvas::UseScreenResolution() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // An inch is 0.0254 metres, so 96 dots per inch become 3780 per metre. A new image does not take
  // over these values, and without them text sized in points could print at another size than
  // TextWidth measures.
  image_.setDotsPerMeterX(static_cast<int>(std::lround(screen->logicalDotsPerInchX() / 0.0254)));
  image_.setDotsPerMeterY(static_cast<int>(std::lround(screen->logicalDotsPerInchY() / 0.0254)));
}

void Canvas::Resize(int width, int height, bool keepDrawing) {
  width = std::max(0, width);
  height = std::max(0, height);
  // An unchanged size leaves the picture alone even when keepDrawing is false; use Clear to wipe
  // it.
  if (width == image_.width() && height == image_.height()) return;
  // A width or height of 0 makes this a null image, which the drawing methods test for before they
  // paint.
  QImage next(width, height, QImage::Format_RGB32);
  next.fill(ToQColor(backColor_));
  if (keepDrawing && !image_.isNull() && !next.isNull()) {
    QPainter p(&next);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
  UseScreenResolution();
}

void Canvas::SetScale(float left, float top, float right, float bottom) {
  userScale_ = true;
  scaleLeft_ = left;
  scaleTop_ = top;
  scaleWidth_ = right - left;
  scaleHeight_ = bottom - top;
}

float Canvas::ScaleWidth() const { return userScale_ ? scaleWidth_ : static_cast<float>(image_.width()); }
float Canvas::ScaleHeight() const { return userScale_ ? scaleHeight_ : static_cast<float>(image_.height()); }

// The fallback of 1 keeps ToPixelX from dividing by zero on an empty image or scale. With a scale
// of -1 to 1 over 400 pixels a pixel is 0.005 units, so x = 0 falls at 200.
float Canvas::UnitsPerPixelX() const {
  return image_.width() > 0 && ScaleWidth() != 0 ? ScaleWidth() / static_cast<float>(image_.width()) : 1.0f;
}
float Canvas::UnitsPerPixelY() const {
  return image_.height() > 0 && ScaleHeight() != 0 ? ScaleHeight() / static_cast<float>(image_.height()) : 1.0f;
}

float Canvas::ToPixelX(float x) const { return (x - scaleLeft_) / UnitsPerPixelX(); }
float Canvas::ToPixelY(float y) const { return (y - scaleTop_) / UnitsPerPixelY(); }

int Canvas::PixelX(float x) const { return static_cast<int>(std::nearbyint(ToPixelX(x))); }
int Canvas::PixelY(float y) const { return static_cast<int>(std::nearbyint(ToPixelY(y))); }

// A position outside the image gives 0, which cannot be told from a black pixel.
uint32_t Canvas::PixelAt(int px, int py) const {
  if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) return 0;
  const QRgb c = image_.pixel(px, py);
  return static_cast<uint32_t>(qRed(c)) + 256u * static_cast<uint32_t>(qGreen(c)) +
         65536u * static_cast<uint32_t>(qBlue(c));
}

void Canvas::Clear() {
  image_.fill(ToQColor(backColor_));
  CurrentX = scaleLeft_;
  CurrentY = scaleTop_;
}

void Canvas::SetDot(float x, float y) { SetDot(x, y, foreColor_); }

void Canvas::SetDot(float x, float y, uint32_t colour) {
  if (image_.isNull()) return;
  const int px = PixelX(x), py = PixelY(y);
  if (drawWidth_ <= 1) {
    if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) return;
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(py));
    if (mode_ == DrawMode::XorPen) {
      // The mask leaves the top byte as it is; otherwise the exclusive or would clear it. White
      // over (0, 0, 48) gives (255, 255, 207), and white again gives back (0, 0, 48).
      line[px] ^= ToImagePixel(colour) & 0x00FFFFFFu;
    } else {
      line[px] = ToImagePixel(colour);
    }
    return;
  }
  CanvasPainter p(image_, mode_);
  p.setPen(QPen(ToQColor(colour), drawWidth_, Qt::SolidLine, Qt::RoundCap));
  // Adding 0.5 aims at the middle of the pixel rather than its top left corner.
  p.drawPoint(QPointF(px + 0.5, py + 0.5));
}

void Canvas::DrawLine(float x1, float y1, float x2, float y2, uint32_t colour) {
  if (image_.isNull()) return;
  CanvasPainter p(image_, mode_);
  // Width 0 is Qt's cosmetic pen, one pixel wide.
  p.setPen(QPen(ToQColor(colour), drawWidth_ <= 1 ? 0 : drawWidth_, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(PixelX(x1) + 0.5, PixelY(y1) + 0.5), QPointF(PixelX(x2) + 0.5, PixelY(y2) + 0.5));
}

void Canvas::FillBox(float x1, float y1, float x2, float y2, uint32_t colour) {
  if (image_.isNull()) return;
  const int ax = PixelX(x1), ay = PixelY(y1), bx = PixelX(x2), by = PixelY(y2);
  // The corners may come in either order. A QRect made from two points includes both, so equal
  // corners still fill one pixel.
  const QRect box(QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
  CanvasPainter p(image_, mode_);
  p.fillRect(box, ToQColor(colour));
}

void Canvas::DrawCircle(float x, float y, float radius, uint32_t colour, std::optional<float> start,
                        std::optional<float> end, float aspect) {
  if (image_.isNull()) return;
  // Both radii use the horizontal units, so the circle stays round when the vertical scale
  // differs.
  const float r = std::fabs(radius) / UnitsPerPixelX();
  float rx = r, ry = r;
  // The larger radius is kept and the other one shrinks: with r = 10, aspect 2 gives 5 across and
  // 10 down, and aspect 0.5 gives 10 across and 5 down. Zero or a negative aspect leaves a circle.
  if (aspect > 1.0f) {
    rx = r / aspect;
  } else if (aspect > 0.0f) {
    ry = r * aspect;
  }
  // The centre is not snapped to a pixel, so that discs about a point lie evenly around it.
  const QPointF centre(ToPixelX(x), ToPixelY(y));
  CanvasPainter p(image_, mode_);
  p.setPen(QPen(ToQColor(colour), drawWidth_ <= 1 ? 0 : drawWidth_));
  p.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(ToQColor(fillColor_)) : QBrush(Qt::NoBrush));
  if (!start && !end) {
    p.drawEllipse(centre, rx, ry);
    return;
  }
  // The sign only asks for a radius line, and the size is the angle. An angle of zero therefore
  // cannot ask for one, as -0.0 is not below zero.
  const float a = std::fabs(start.value_or(0.0f));
  const float b = std::fabs(end.value_or(2.0f * std::numbers::pi_v<float>));
  float span = b - a;
  // An arc that passes three o'clock has its end below its start: from 3 pi / 2 to pi / 2 the
  // difference is -pi, and the span becomes pi.
  if (span < 0) span += 2.0f * std::numbers::pi_v<float>;
  const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
  const int qtStart = static_cast<int>(std::lround(a * kRadiansToQtAngle));
  const int qtSpan = static_cast<int>(std::lround(span * kRadiansToQtAngle));
  const bool radiusToStart = start && *start < 0, radiusToEnd = end && *end < 0;
  // Only this case is filled with the brush; drawArc below draws just the outline.
  if (radiusToStart && radiusToEnd) {
    p.drawPie(box, qtStart, qtSpan);
    return;
  }
  p.drawArc(box, qtStart, qtSpan);
  auto spoke = [&](float angle) {
    // The sine is subtracted because pixel rows count downwards while angles run anticlockwise.
    p.drawLine(centre, QPointF(centre.x() + rx * std::cos(angle), centre.y() - ry * std::sin(angle)));
  };
  if (radiusToStart) spoke(a);
  if (radiusToEnd) spoke(b);
}

void Canvas::Print(const QString& text) {
  if (!image_.isNull()) {
    const QFontMetricsF metrics(font_);
    CanvasPainter p(image_, mode_);
    p.setFont(font_);
    p.setPen(ToQColor(foreColor_));
    // Qt places text by its baseline, while CurrentY is the top of the line, so the ascent is
    // added.
    p.drawText(QPointF(ToPixelX(CurrentX), ToPixelY(CurrentY) + metrics.ascent()), text);
  }
  // The position moves on even when there is no image to print on.
  CurrentY += TextHeight(text);
  CurrentX = scaleLeft_;
}

float Canvas::TextWidth(const QString& text) const {
  return static_cast<float>(QFontMetricsF(font_).horizontalAdvance(text)) * UnitsPerPixelX();
}

float Canvas::TextHeight(const QString& text) const {
  const QFontMetricsF metrics(font_);
  const int lines = std::max<int>(1, static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
  return static_cast<float>(metrics.height() * lines) * UnitsPerPixelY();
}

}  // namespace vortisma
