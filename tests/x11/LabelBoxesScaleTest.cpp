// A label over the picture on a scaled screen: its box in the frame is its logical geometry
// at the scale, the picture under it is the frame's device pixels there, and its text is
// drawn at the scale, crisp, not the label of an unscaled screen enlarged.
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/widgets/LabelBoxes.h"

namespace vortisma {
namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF; }
  // The rectangle around the text's pixels (the cyan ones: green and blue lit, red not).
  QRect Text() const {
    QRect r;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t c = At(x, y);
        if ((c >> 16) == 0 && (c & 0xFF) > 0x40) r |= QRect(x, y, 1, 1);
      }
    }
    return r;
  }
};

Picture Copy(const PictureBox& box) {
  Picture p{box.box.w, box.box.h, {}};
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) p.pixels.push_back(box.pixels[static_cast<std::size_t>(y) * box.stride + x]);
  }
  return p;
}

TEST(LabelBoxesAtScale, TheBoxIsTheGeometryAtTheScaleAndTheTextIsDrawnAtIt) {
  QWidget parent;
  auto* label = new QLabel(&parent);
  label->setGeometry(10, 8, 200, 40);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setStyleSheet(QStringLiteral("color: #00FFFF; background: transparent;"));
  QFont font(QStringLiteral("MS Sans Serif"), 14, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  label->setFont(font);
  label->setText(QStringLiteral("Back soon"));

  FrameBuffer frame(500, 200);
  frame.SetPixel(23, 85, 0x0080FF);  // orange, under the box's bottom-left corner at scale 2

  LabelBoxes one, two;
  one.Add(label);
  two.Add(label);  // the first hid it from Qt: shown here on purpose
  two.Show(frame, label, true);
  two.SetScale(2.0);
  EXPECT_EQ(one.BoxOf(label), QRect(10, 8, 200, 40));
  EXPECT_EQ(two.BoxOf(label), QRect(20, 16, 400, 80));

  std::vector<PixelRect> rects;
  one.Refresh(frame, rects, true);
  ASSERT_EQ(one.Boxes().size(), 1u);
  const Picture small = Copy(one.Boxes()[0]);
  rects.clear();
  two.Refresh(frame, rects, true);
  ASSERT_EQ(two.Boxes().size(), 1u);
  EXPECT_EQ(two.Boxes()[0].box, (PixelRect{20, 16, 400, 80}));
  ASSERT_EQ(rects.size(), 1u) << "the box is sent with the frame";
  EXPECT_EQ(rects[0], (PixelRect{20, 16, 400, 80}));
  const Picture big = Copy(two.Boxes()[0]);
  const uint32_t star = frame.Data()[85 * 500 + 23] & 0xFFFFFF;
  ASSERT_NE(star, 0u);
  EXPECT_EQ(big.At(3, 69), star) << "the frame's device pixel under the box";

  // The text is there, and drawn at device pixels: many aligned 2x2 blocks are not of one
  // colour, and the picture is not the small one enlarged.
  long lit = 0, mixedBlocks = 0, unlikeEnlarged = 0;
  for (int y = 0; y < big.h; ++y) {
    for (int x = 0; x < big.w; ++x) {
      lit += big.At(x, y) != 0;
      unlikeEnlarged += big.At(x, y) != small.At(x / 2, y / 2);
    }
  }
  for (int y = 0; y + 1 < big.h; y += 2) {
    for (int x = 0; x + 1 < big.w; x += 2) {
      const uint32_t c = big.At(x, y);
      mixedBlocks += big.At(x + 1, y) != c || big.At(x, y + 1) != c || big.At(x + 1, y + 1) != c;
    }
  }
  EXPECT_GT(lit, 400) << "the text is drawn";
  const QRect smallText = small.Text(), bigText = big.Text();
  ASSERT_FALSE(smallText.isEmpty());
  EXPECT_NEAR(bigText.width(), 2 * smallText.width(), 4) << "the text at twice the size";
  EXPECT_NEAR(bigText.height(), 2 * smallText.height(), 4);
  EXPECT_GT(mixedBlocks, 50);
  EXPECT_GT(unlikeEnlarged, 200);
}

}  // namespace
}  // namespace vortisma
