// A small drawing canvas over a QImage, with the drawing state of a picture box: a user
// scale, copy or exclusive-or drawing, line width, fore, fill and back colours, fill style,
// a font and a current text position. It offers dots, lines, filled rectangles, circles and
// elliptic arcs, and text with measurement. Everything drawn is kept in the image (retained
// drawing), so a widget can repaint it at any time. Colours are red + 256 x green +
// 65536 x blue; coordinates are in the scale's units.
#pragma once
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace vortisma {

enum class DrawMode : int16_t {
  XorPen = 7,    // the pen is combined with what is there by exclusive or
  CopyPen = 13,  // the pen replaces what is there
};

enum class FillStyle : int16_t {
  Solid = 0,
  Transparent = 1,
};

class Canvas {
 public:
  Canvas();

  // Sets the size in pixels. With keepDrawing the old picture stays at the top left and new
  // area gets the back colour; otherwise everything becomes the back colour. Until a user
  // scale is set the units are pixels and follow the size; a user scale keeps its units.
  void Resize(int width, int height, bool keepDrawing);
  int PixelWidth() const { return image_.width(); }
  int PixelHeight() const { return image_.height(); }
  const QImage& Image() const { return image_; }

  // A user scale: (left, top) is the top-left corner, (right, bottom) the bottom-right one.
  void SetScale(float left, float top, float right, float bottom);
  float ScaleLeft() const { return scaleLeft_; }
  float ScaleTop() const { return scaleTop_; }
  float ScaleWidth() const;
  float ScaleHeight() const;

  // Drawing state.
  DrawMode Mode() const { return mode_; }
  void SetMode(DrawMode mode) { mode_ = mode; }
  int16_t DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int16_t width) { drawWidth_ = width < 1 ? int16_t{1} : width; }
  uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(uint32_t colour) { foreColor_ = colour; }
  uint32_t BackColor() const { return backColor_; }
  void SetBackColor(uint32_t colour) { backColor_ = colour; }
  uint32_t FillColor() const { return fillColor_; }
  void SetFillColor(uint32_t colour) { fillColor_ = colour; }
  FillStyle Fill() const { return fillStyle_; }
  void SetFill(FillStyle style) { fillStyle_ = style; }

  // The text font; the size is in points at the screen's resolution.
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font) { font_ = font; }
  void SetFontSize(float points) { font_.setPointSizeF(points); }

  float CurrentX = 0;
  float CurrentY = 0;

  // Fills everything with the back colour; the current position goes to the top left.
  void Clear();

  // A dot of the current line width (round when wider than a pixel) at (x, y).
  void SetDot(float x, float y);
  void SetDot(float x, float y, uint32_t colour);
  // A line of the current width from (x1, y1) to (x2, y2), both ends included.
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t colour);
  // A rectangle filled with colour, given by two opposite corners, both included.
  void FillBox(float x1, float y1, float x2, float y2, uint32_t colour);
  // A circle round on the screen, its radius in horizontal units, outlined in colour and
  // filled by the fill style and colour. With start and end angles (radians, anticlockwise
  // from three o'clock) only that arc; a negative angle also draws the radius to it. aspect
  // is height / width of the ellipse; above 1 the radius is the vertical one.
  void DrawCircle(float x, float y, float radius, uint32_t colour,
                  std::optional<float> start = std::nullopt, std::optional<float> end = std::nullopt,
                  float aspect = 1.0f);

  // Prints text at the current position in the fore colour; afterwards the current position
  // is at the left edge of the next line.
  void Print(const QString& text);
  // The size of text in the current font, in scale units.
  float TextWidth(const QString& text) const;
  float TextHeight(const QString& text) const;

  // The pixel column and row of a point in scale units (ties to even).
  int PixelX(float x) const;
  int PixelY(float y) const;
  // The colour of a pixel, as red + 256 x green + 65536 x blue.
  uint32_t PixelAt(int px, int py) const;

 private:
  float ToPixelX(float x) const;
  float ToPixelY(float y) const;
  float UnitsPerPixelX() const;
  float UnitsPerPixelY() const;
  void UseScreenResolution();

  QImage image_;
  bool userScale_ = false;
  float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
  DrawMode mode_ = DrawMode::CopyPen;
  int16_t drawWidth_ = 1;
  uint32_t foreColor_ = 0;
  uint32_t backColor_ = 0xFFFFFFu;
  uint32_t fillColor_ = 0;
  FillStyle fillStyle_ = FillStyle::Transparent;
  QFont font_;
};

// A colour of ours as a QColor.
QColor ToQColor(uint32_t colour);

}  // namespace vortisma
