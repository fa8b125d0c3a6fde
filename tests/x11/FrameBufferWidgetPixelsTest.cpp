// What the animation window shows is its frame buffer, pixel for pixel, once the window has
// painted: frame after frame of scattered changes, after a clear, and after being covered
// and uncovered.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

#include "platform/qt/FrameBufferWidget.h"
// Xlib last: its macros clash with Qt's and the test framework's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "x11/WindowPixels.h"

namespace vortisma {
namespace {

class FrameBufferWidgetPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    d_ = XOpenDisplay(nullptr);
    ASSERT_NE(d_, nullptr);
    widget_.setWindowFlag(Qt::X11BypassWindowManagerHint);
    widget_.setGeometry(20, 20, 240, 160);
    widget_.show();
    for (int i = 0; i < 20 && !widget_.isVisible(); ++i) QCoreApplication::processEvents();
    widget_.FitBufferToWidget();
  }
  void TearDown() override {
    if (d_ != nullptr) XCloseDisplay(d_);
  }

  void Draw(int count) {
    FrameBuffer& f = widget_.Frame();
    for (int i = 0; i < count; ++i) {
      f.SetPixel(static_cast<int>(gen_() % f.Width()), static_cast<int>(gen_() % f.Height()),
                 gen_() % 4 == 0 ? 0 : (gen_() & 0xFFFFFF) | 0x010101);
    }
  }

  long Mismatches() {
    return testing::CountMismatches(d_, widget_.winId(), widget_.Frame());
  }

  // Presents and lets the window paint; the differing pixels once it has (Qt talks to the
  // server over its own connection, so this looks again for up to two seconds).
  long ShowAndCompare() {
    widget_.Present();
    QElapsedTimer timer;
    timer.start();
    long bad = 0;
    do {
      QCoreApplication::processEvents();
      bad = Mismatches();
      if (bad == 0) break;
      QThread::msleep(5);
    } while (timer.elapsed() < 2000);
    return bad;
  }

  Display* d_ = nullptr;
  FrameBufferWidget widget_;
  std::mt19937 gen_{9};
};

TEST_F(FrameBufferWidgetPixels, ShowsEveryFrameAClearAndWhatWasCovered) {
  Draw(5000);
  ASSERT_EQ(ShowAndCompare(), 0) << "the first frame";
  for (int frame = 0; frame < 20; ++frame) {
    Draw(80);
    ASSERT_EQ(ShowAndCompare(), 0) << "frame " << frame;
  }
  widget_.ClearDrawing();
  EXPECT_EQ(ShowAndCompare(), 0) << "after a clear";

  Draw(20000);
  ASSERT_EQ(ShowAndCompare(), 0);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x123456;
  const Window cover = XCreateWindow(d_, DefaultRootWindow(d_), 60, 50, 100, 80, 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapWindow(d_, cover);
  XSync(d_, False);
  Draw(300);
  widget_.Present();
  QCoreApplication::processEvents();
  XUnmapWindow(d_, cover);
  XDestroyWindow(d_, cover);
  EXPECT_EQ(ShowAndCompare(), 0) << "after being covered and uncovered";
}

}  // namespace
}  // namespace vortisma
