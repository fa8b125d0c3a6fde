// What the animation window shows is its frame buffer, pixel for pixel, once the window has
// painted: frame after frame of scattered changes, after a clear, and after being covered
// and uncovered; through Qt's backing store and straight to the window. Straight to the
// window Qt keeps no window-sized copy, and the labels over the picture look exactly as Qt
// paints them through its backing store. Run at Qt's scale factors 1 and 2: the frame is
// always the window's device pixels.
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "platform/widgets/FrameBufferWidget.h"
// Xlib last: its macros clash with Qt's and the test framework's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "x11/WindowPixels.h"

namespace vortisma {
namespace {

using Showing = FrameBufferWidget::Showing;

// Logical pixels of the widget's window as device pixels.
int Device(const FrameBufferWidget& w, int logical) {
  return static_cast<int>(std::lround(logical * w.DeviceScale()));
}

void ShowWindow(FrameBufferWidget& w, int x, int y, int width, int height) {
  w.setWindowFlag(Qt::X11BypassWindowManagerHint);
  w.setGeometry(x, y, width, height);
  w.show();
  for (int i = 0; i < 20 && !w.isVisible(); ++i) QCoreApplication::processEvents();
  w.FitBufferToWidget();
}

// Random lit and erased pixels, as frames of stars draw them.
void Draw(FrameBuffer& f, std::mt19937& gen, int count) {
  for (int i = 0; i < count; ++i) {
    f.SetPixel(static_cast<int>(gen() % f.Width()), static_cast<int>(gen() % f.Height()),
               gen() % 4 == 0 ? 0 : (gen() & 0xFFFFFF) | 0x010101);
  }
}

// Lets the windows paint until `done` holds, for up to two seconds (Qt talks to the server
// over its own connection, and so does a window shown straight).
bool Settle(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents();
    if (done()) return true;
    QThread::msleep(5);
  } while (timer.elapsed() < 2000);
  return false;
}

class FrameBufferWidgetPixels : public ::testing::TestWithParam<Showing> {
 protected:
  void SetUp() override {
    d_ = XOpenDisplay(nullptr);
    ASSERT_NE(d_, nullptr);
    ShowWindow(widget_, 20, 20, 240, 160);
    ASSERT_EQ(widget_.ShowsStraight(), GetParam() == Showing::StraightToWindow);
  }
  void TearDown() override {
    if (d_ != nullptr) XCloseDisplay(d_);
  }

  long Mismatches() { return testing::CountMismatches(d_, widget_.winId(), widget_.Frame()); }

  // Presents as a frame does; the differing pixels once the window has painted.
  long ShowAndCompare() {
    widget_.Present();
    long bad = 0;
    Settle([&] { return (bad = Mismatches()) == 0; });
    widget_.AwaitPresented();
    return bad;
  }

  Display* d_ = nullptr;
  FrameBufferWidget widget_{nullptr, GetParam()};
  std::mt19937 gen_{9};
};

TEST_P(FrameBufferWidgetPixels, ShowsEveryFrameAClearAndWhatWasCovered) {
  FrameBuffer& f = widget_.Frame();
  Draw(f, gen_, 5000);
  ASSERT_EQ(ShowAndCompare(), 0) << "the first frame";
  for (int frame = 0; frame < 20; ++frame) {
    Draw(f, gen_, 80);
    ASSERT_EQ(ShowAndCompare(), 0) << "frame " << frame;
  }
  widget_.ClearDrawing();
  EXPECT_EQ(ShowAndCompare(), 0) << "after a clear";

  Draw(f, gen_, 20000);
  ASSERT_EQ(ShowAndCompare(), 0);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x123456;
  const Window cover = XCreateWindow(d_, DefaultRootWindow(d_), 60, 50, 100, 80, 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapWindow(d_, cover);
  XSync(d_, False);
  Draw(f, gen_, 300);
  widget_.Present();
  QCoreApplication::processEvents();
  widget_.AwaitPresented();
  XUnmapWindow(d_, cover);
  XDestroyWindow(d_, cover);
  EXPECT_EQ(ShowAndCompare(), 0) << "after being covered and uncovered";
}

// A window made larger during a run keeps its frame (the next run fits a new one): the
// frame where it was, black beyond it.
TEST_P(FrameBufferWidgetPixels, AWindowLargerThanItsFrameIsBlackBeyondIt) {
  FrameBuffer& f = widget_.Frame();
  Draw(f, gen_, 20000);
  ASSERT_EQ(ShowAndCompare(), 0);
  widget_.resize(300, 200);
  for (int i = 0; i < 20; ++i) {  // resized and painted, most likely
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  // Another window over the part beyond the frame, gone again: what it left is painted over.
  const int width = Device(widget_, 300), height = Device(widget_, 200);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x123456;
  const Window cover = XCreateWindow(d_, DefaultRootWindow(d_), Device(widget_, 20 + 200),
                                     Device(widget_, 20 + 100), Device(widget_, 100),
                                     Device(widget_, 100), 0,
                                     CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect | CWBackPixel, &a);
  XMapWindow(d_, cover);
  XSync(d_, False);
  XUnmapWindow(d_, cover);
  XDestroyWindow(d_, cover);
  long bad = 0;
  Settle([&] {
    XSync(d_, False);
    XImage* image = XGetImage(d_, widget_.winId(), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bad = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool inFrame = x < f.Width() && y < f.Height();
        const uint32_t want = inFrame ? f.Data()[static_cast<std::size_t>(y) * f.Width() + x] & 0xFFFFFF : 0;
        bad += (XGetPixel(image, x, y) & 0xFFFFFF) != want;
      }
    }
    XDestroyImage(image);
    return bad == 0;
  });
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(f.Width(), Device(widget_, 240)) << "the frame keeps its size until the next fit";
}

// The frame is the window's device pixels at any scale factor: it covers the window, and a
// star is one pixel of the screen, never a block of them.
TEST_P(FrameBufferWidgetPixels, OnePixelOfTheFrameIsOnePixelOfTheWindow) {
  const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
  EXPECT_EQ(widget_.DeviceScale(), factor.isEmpty() ? 1.0 : factor.toDouble());
  XWindowAttributes a{};
  ASSERT_NE(XGetWindowAttributes(d_, widget_.winId(), &a), 0);
  ASSERT_EQ(a.width, Device(widget_, 240));
  ASSERT_EQ(a.height, Device(widget_, 160));
  FrameBuffer& f = widget_.Frame();
  EXPECT_EQ(f.Width(), a.width);
  EXPECT_EQ(f.Height(), a.height);
  EXPECT_EQ(widget_.DrawWidth(), a.width);
  EXPECT_EQ(widget_.DrawHeight(), a.height);
  // Stars three pixels apart, to the last row and column: the window shows each alone.
  for (int y = 1; y < f.Height(); y += 3) {
    for (int x = 1; x < f.Width(); x += 3) f.SetPixel(x, y, 0x010101 | ((x * 7 + y * 13) & 0xFFFFFF));
  }
  EXPECT_EQ(ShowAndCompare(), 0);
}

TEST_P(FrameBufferWidgetPixels, QtKeepsAWindowSizedBufferOnlyWhenItPaints) {
  Draw(widget_.Frame(), gen_, 5000);
  ASSERT_EQ(ShowAndCompare(), 0);
  QBackingStore* store = widget_.backingStore();
  const QSize size = store != nullptr ? store->size() : QSize();
  if (GetParam() == Showing::StraightToWindow) {
    EXPECT_TRUE(size.isEmpty()) << "a backing store of " << size.width() << "x" << size.height();
  } else {
    EXPECT_EQ(size, widget_.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FrameBufferWidgetPixels,
                         ::testing::Values(Showing::ThroughQt, Showing::StraightToWindow),
                         [](const auto& info) {
                           return info.param == Showing::ThroughQt ? "ThroughQt" : "Straight";
                         });

// The animation window's two labels: the message at the top, the help line lower down.
struct Labels {
  explicit Labels(FrameBufferWidget& w) : message(new QLabel(&w)), info(new QLabel(&w)) {
    message->setGeometry(12, 12, 216, 40);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message->setTextFormat(Qt::PlainText);
    message->setStyleSheet(QStringLiteral("color: #00FFFF; background: transparent;"));
    QFont big(QStringLiteral("MS Sans Serif"), 20, QFont::Bold);
    big.setStyleHint(QFont::SansSerif);
    message->setFont(big);
    message->setText(QStringLiteral("Back soon"));
    info->setGeometry(12, 120, 216, 19);
    info->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    info->setTextFormat(Qt::PlainText);
    info->setStyleSheet(QStringLiteral("color: #ff00ff; background: transparent;"));
    QFont small(QStringLiteral("MS Sans Serif"), 8);
    small.setStyleHint(QFont::SansSerif);
    info->setFont(small);
    info->setText(QStringLiteral("Press F5 to refresh"));
    w.AddLabel(message);
    w.AddLabel(info);
  }
  QLabel* message;
  QLabel* info;
};

std::vector<uint32_t> ReadWindow(Display* d, Window window, int width, int height) {
  std::vector<uint32_t> pixels;
  XSync(d, False);
  XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

// The same picture and the same labels, once through Qt and once straight to the window:
// the two windows must show the very same pixels, frame after frame, while the labels change.
class FrameBufferWidgetLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    d_ = XOpenDisplay(nullptr);
    ASSERT_NE(d_, nullptr);
    ShowWindow(qt_, 20, 220, kWidth, kHeight);
    ShowWindow(straight_, 300, 220, kWidth, kHeight);
    ASSERT_FALSE(qt_.ShowsStraight());
    ASSERT_TRUE(straight_.ShowsStraight());
  }
  void TearDown() override {
    if (d_ != nullptr) XCloseDisplay(d_);
  }

  void DrawBoth(int count) {
    Draw(qt_.Frame(), genQt_, count);
    Draw(straight_.Frame(), genStraight_, count);
  }

  // Both windows presented; the pixels in which they differ once both have painted.
  long ShowBoth(bool present = true) {
    if (present) {
      qt_.Present();
      straight_.Present();
    }
    long bad = -1;
    Settle([&] {
      const auto a = ReadWindow(d_, qt_.winId(), Width(), Height());
      const auto b = ReadWindow(d_, straight_.winId(), Width(), Height());
      bad = 0;
      for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) bad += a[i] != b[i];
      if (a.size() != b.size() || a.empty()) bad = -1;
      return bad == 0;
    });
    qt_.AwaitPresented();
    straight_.AwaitPresented();
    return bad;
  }

  // The straight window's pixels that differ from its frame buffer, inside and outside the
  // boxes of the labels shown.
  void CompareWithFrame(long& inside, long& outside) {
    const FrameBuffer& f = straight_.Frame();
    const auto shown = ReadWindow(d_, straight_.winId(), Width(), Height());
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(Width()) * Height());
    ASSERT_EQ(f.Width(), Width());
    inside = outside = 0;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * Width() + x;
        const bool differs = shown[i] != (f.Data()[i] & 0xFFFFFF);
        bool inBox = false;
        for (const QLabel* l : {labelsStraight_.message, labelsStraight_.info}) {
          inBox = inBox || (straight_.LabelShown(l) && Box(l->geometry()).contains(x, y));
        }
        (inBox ? inside : outside) += differs;
      }
    }
  }

  // The windows' size and a label's box, in device pixels.
  int Width() const { return Device(straight_, kWidth); }
  int Height() const { return Device(straight_, kHeight); }
  QRect Box(const QRect& g) const {
    const int x = Device(straight_, g.x()), y = Device(straight_, g.y());
    return QRect(x, y, Device(straight_, g.x() + g.width()) - x,
                 Device(straight_, g.y() + g.height()) - y);
  }

  static constexpr int kWidth = 240, kHeight = 160;
  Display* d_ = nullptr;
  FrameBufferWidget qt_{nullptr, FrameBufferWidget::Showing::ThroughQt};
  FrameBufferWidget straight_{nullptr, FrameBufferWidget::Showing::StraightToWindow};
  Labels labelsQt_{qt_};
  Labels labelsStraight_{straight_};
  std::mt19937 genQt_{3};
  std::mt19937 genStraight_{3};
};

TEST_F(FrameBufferWidgetLabels, LookAsQtPaintsThemOverEveryFrame) {
  DrawBoth(20000);
  ASSERT_EQ(ShowBoth(), 0) << "the first frame with both labels";
  long inside = 0, outside = 0;
  CompareWithFrame(inside, outside);
  EXPECT_EQ(outside, 0) << "the picture outside the labels";
  EXPECT_GT(inside, 50) << "the labels are drawn over the picture";

  for (int frame = 0; frame < 10; ++frame) {
    DrawBoth(400);
    ASSERT_EQ(ShowBoth(), 0) << "frame " << frame << ", stars under the labels";
  }

  // Every change a run makes to the labels: text, colour, place, hidden and shown again.
  const std::vector<std::function<void(FrameBufferWidget&, Labels&)>> changes = {
      [](FrameBufferWidget& w, Labels& l) {
        l.message->setText(QStringLiteral("Locked"));
        w.LabelChanged(l.message);
      },
      [](FrameBufferWidget& w, Labels& l) {
        l.info->setStyleSheet(QStringLiteral("color: #ffff00; background: transparent;"));
        w.LabelChanged(l.info);
      },
      [](FrameBufferWidget& w, Labels& l) {
        l.info->setGeometry(31, 31, 216, 19);  // over the message, between device pixels at 1.5
        w.LabelChanged(l.info);
      },
      [](FrameBufferWidget& w, Labels& l) {
        l.message->setGeometry(-40, 12, 300, 40);  // past the window's edges
        w.LabelChanged(l.message);
      },
      [](FrameBufferWidget& w, Labels& l) { w.ShowLabel(l.info, false); },
      [](FrameBufferWidget& w, Labels& l) { w.ShowLabel(l.info, true); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i](qt_, labelsQt_);
    changes[i](straight_, labelsStraight_);
    DrawBoth(200);
    ASSERT_EQ(ShowBoth(), 0) << "change " << i;
  }

  // Another window over both, gone again, while the run waits (a dialog open): the windows
  // paint what they lost, the labels in it, without a new frame.
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x123456;
  const Window cover = XCreateWindow(d_, DefaultRootWindow(d_), 0, Device(straight_, 200),
                                     Device(straight_, 600), Device(straight_, 200), 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapWindow(d_, cover);
  XSync(d_, False);
  XUnmapWindow(d_, cover);
  XDestroyWindow(d_, cover);
  ASSERT_EQ(ShowBoth(false), 0) << "after being covered and uncovered";

  straight_.ShowLabel(labelsStraight_.message, false);
  straight_.ShowLabel(labelsStraight_.info, false);
  straight_.Present();
  Settle([&] {
    CompareWithFrame(inside, outside);
    return outside == 0;
  });
  EXPECT_EQ(outside, 0) << "labels taken away leave the picture";
}

}  // namespace
}  // namespace vortisma
