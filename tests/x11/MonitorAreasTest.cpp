// A window straight on X11 over two monitors (RandR monitors made on the test's Xvfb, as a
// docked laptop has them) covers the desktop's device pixels and tells each monitor's area
// in them; a window on one monitor, or an ordinary window across the seam, is one area.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <ostream>

#include "platform/widgets/AllMonitors.h"
#include "platform/widgets/FrameBufferWidget.h"
// Xlib last: its macros clash with Qt's and the test framework's names.
#include <X11/Xlib.h>

namespace vortisma {

void PrintTo(const OutputArea& a, std::ostream* os) {
  *os << a.name << " " << a.rect.w << "x" << a.rect.h << "+" << a.rect.x << "+" << a.rect.y
      << " scale " << a.scale << (a.primary ? " primary" : "");
}

namespace {

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents();
    if (done()) return true;
    QThread::msleep(10);
  } while (timer.elapsed() < 5000);
  return false;
}

bool HaveXrandr() { return std::system("command -v xrandr >/dev/null") == 0; }

// The window's place on the X screen, in device pixels.
QRect NativePlace(Display* d, Window w) {
  XSync(d, False);
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, w, &a) == 0) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return QRect(x, y, a.width, a.height);
}

// The window covers the device rectangle, at most a pixel past its right and bottom edges (at
// a fractional scale a logical size may not come to the device size exactly).
::testing::AssertionResult Covers(const QRect& window, const QRect& want) {
  if (window.contains(want) && window.topLeft() == want.topLeft() &&
      window.width() - want.width() <= 1 && window.height() - want.height() <= 1) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the window is " << window.width() << "x" << window.height()
                                       << "+" << window.x() << "+" << window.y();
}

class MonitorAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXrandr()) GTEST_SKIP() << "xrandr is not installed";
    d_ = XOpenDisplay(nullptr);
    ASSERT_NE(d_, nullptr);
    // The screen (2048x1536) as two monitors side by side; the right one has the output,
    // which makes it the primary.
    ASSERT_EQ(std::system("xrandr --setmonitor left 1024/270x1536/400+0+0 none >/dev/null &&"
                          " xrandr --setmonitor right 1024/270x1536/400+1024+0 screen >/dev/null &&"
                          " xrandr --output screen --primary"),
              0);
    ASSERT_TRUE(WaitFor([] { return QGuiApplication::screens().size() == 2; }))
        << "Qt does not see the two monitors";
    scale_ = QGuiApplication::primaryScreen()->devicePixelRatio();
  }
  void TearDown() override {
    if (d_ == nullptr) return;
    XCloseDisplay(d_);
    // The other tests have the one monitor again.
    std::system("xrandr --delmonitor left >/dev/null 2>&1; xrandr --delmonitor right >/dev/null 2>&1");
    EXPECT_TRUE(WaitFor([] { return QGuiApplication::screens().size() == 1; }));
  }

  void Show(FrameBufferWidget& w, const QRect& geometry, bool frameless) {
    Qt::WindowFlags flags = Qt::Window | Qt::X11BypassWindowManagerHint;
    if (frameless) flags |= Qt::FramelessWindowHint;
    w.setWindowFlags(flags);
    w.setGeometry(geometry);
    w.show();
    ASSERT_TRUE(WaitFor([&] { return w.isVisible() && w.windowHandle()->isExposed(); }));
    w.FitBufferToWidget();
  }

  // An area as the widget should tell it, with the test's scale.
  OutputArea Area(int x, int y, int w, int h, bool primary, const char* name) const {
    return {{x, y, w, h}, scale_, primary, name};
  }

  Display* d_ = nullptr;
  double scale_ = 1.0;
};

TEST_F(MonitorAreas, AFullScreenWindowOverBothHasAnAreaForEachMonitor) {
  FrameBufferWidget w(nullptr, FrameBufferWidget::Showing::StraightToWindow);
  ASSERT_TRUE(w.ShowsStraight());
  Show(w, AllMonitorsGeometry(), true);
  const QRect place = NativePlace(d_, w.winId());
  EXPECT_TRUE(Covers(place, QRect(0, 0, 2048, 1536))) << "the desktop's device pixels";
  EXPECT_EQ(w.DrawWidth(), place.width());
  EXPECT_EQ(w.DrawHeight(), place.height());
  EXPECT_EQ(w.DeviceScale(), scale_);
  ASSERT_EQ(QGuiApplication::primaryScreen()->name(), QLatin1String("right"));
  OutputAreas areas = w.Areas();
  ASSERT_EQ(areas.size(), 2u);
  if (areas[0].name == "right") std::swap(areas[0], areas[1]);
  EXPECT_EQ(areas[0], Area(0, 0, 1024, 1536, false, "left"));
  EXPECT_EQ(areas[1], Area(1024, 0, 1024, 1536, true, "right"));
}

TEST_F(MonitorAreas, AWindowOnOneMonitorOrAcrossTheSeamIsOneArea) {
  QScreen* left = nullptr;
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->name() == QLatin1String("left")) left = s;
  }
  ASSERT_NE(left, nullptr);
  FrameBufferWidget w(nullptr, FrameBufferWidget::Showing::StraightToWindow);
  Show(w, left->geometry(), true);
  const QRect place = NativePlace(d_, w.winId());
  ASSERT_TRUE(Covers(place, QRect(0, 0, 1024, 1536)));
  OutputAreas areas = w.Areas();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0], Area(0, 0, place.width(), place.height(), true, "left"));

  // An ordinary window over the seam: 400x300 device pixels from x 824.
  FrameBufferWidget framed(nullptr, FrameBufferWidget::Showing::StraightToWindow);
  const int l = static_cast<int>(std::lround(824 / scale_)), t = static_cast<int>(std::lround(200 / scale_));
  Show(framed, QRect(l, t, static_cast<int>(std::lround(400 / scale_)),
                     static_cast<int>(std::lround(300 / scale_))), false);
  const QRect framedPlace = NativePlace(d_, framed.winId());
  ASSERT_TRUE(framedPlace.intersects(QRect(0, 0, 1024, 1536)) &&
              framedPlace.intersects(QRect(1024, 0, 1024, 1536)));
  areas = framed.Areas();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].rect, (PixelRect{0, 0, framedPlace.width(), framedPlace.height()}));
  EXPECT_TRUE(areas[0].primary);
}

}  // namespace
}  // namespace vortisma
