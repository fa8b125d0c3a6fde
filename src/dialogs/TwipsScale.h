// Places the controls of a form by its design coordinates in twips, converted with the
// program's twips per pixel. The forms were laid out for a small dialog font (13-pixel lines,
// 5-pixel average characters); a larger font grows the whole layout with it, so that the
// captions still fit their controls.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cmath>

#include "screen/SaverContext.h"

namespace vortisma {

class TwipsScale {
 public:
  TwipsScale(const SaverContext& ctx, const QFont& font)
      : TwipsScale(ctx.TwipsPerPixelX, ctx.TwipsPerPixelY, font) {}
  TwipsScale(int twipsPerPixelX, int twipsPerPixelY, const QFont& font)
      : tx_(std::max<int>(1, twipsPerPixelX)), ty_(std::max<int>(1, twipsPerPixelY)) {
    const QFontMetrics metrics(font);
    grow_ = std::max({1.0, metrics.averageCharWidth() / 5.0, metrics.height() / 13.0});
  }

  QRect Rect(int left, int top, int width, int height) const {
    return {X(left), Y(top), X(width), Y(height)};
  }
  QSize Size(int width, int height) const { return {X(width), Y(height)}; }

  // Grows the layout further (where captions need more room than the font's size suggests).
  void Grow(double factor) { grow_ *= factor; }

 private:
  int X(int twips) const { return static_cast<int>(std::lround(twips * grow_ / tx_)); }
  int Y(int twips) const { return static_cast<int>(std::lround(twips * grow_ / ty_)); }

  int tx_;
  int ty_;
  double grow_ = 1.0;
};

}  // namespace vortisma
