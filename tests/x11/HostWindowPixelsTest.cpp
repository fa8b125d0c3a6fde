// What a host's window shows is the frame buffer, pixel for pixel, frame after frame: with
// shared memory and without, after clears, exposes, covering and uncovering, resizes and a
// message drawn over the picture and taken away.
#include <gtest/gtest.h>
// Xlib after the test framework: its macros (None, Bool, ...) clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "x11/WindowPixels.h"

#include <random>
#include <vector>

#include "platform/x11/X11HostWindow.h"

namespace vortisma {
namespace {

constexpr unsigned long kBackground = 0x123456;  // not black: a part never sent shows

class HostWindowPixels : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    d_ = XOpenDisplay(nullptr);
    ASSERT_NE(d_, nullptr);
    win_ = MakeWindow(10, 10, 200, 150, false);
    ASSERT_EQ(host_.Open(static_cast<uint32_t>(win_)), "");
    host_.UseSharedMemory(GetParam());
    ASSERT_TRUE(host_.FitToWindow());
    ASSERT_EQ(host_.UsesSharedMemory(), GetParam());
  }
  void TearDown() override {
    if (d_ != nullptr) XCloseDisplay(d_);
  }

  unsigned long MakeWindow(int x, int y, int w, int h, bool above) {
    XSetWindowAttributes a{};
    a.background_pixel = kBackground;
    a.override_redirect = above ? True : False;
    const Window win = XCreateWindow(d_, DefaultRootWindow(d_), x, y, static_cast<unsigned>(w),
                                     static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWBackPixel | CWOverrideRedirect, &a);
    XSelectInput(d_, win, ExposureMask);
    XMapWindow(d_, win);
    XEvent e;
    do XNextEvent(d_, &e); while (e.type != Expose || e.xexpose.window != win);
    return win;
  }

  // Random lit and erased pixels, as frames of stars draw them.
  void Draw(int count) {
    FrameBuffer& f = host_.Frame();
    for (int i = 0; i < count; ++i) {
      const int x = static_cast<int>(gen_() % f.Width()), y = static_cast<int>(gen_() % f.Height());
      f.SetPixel(x, y, gen_() % 4 == 0 ? 0 : (gen_() & 0xFFFFFF) | 0x010101);
    }
  }

  // A frame as the frame pacing shows it: present, events, then ready to draw again.
  void Show() {
    host_.Present();
    host_.ProcessEvents();
    host_.AwaitPresented();
  }

  // Gives the host the events the server sent it (an expose) and shows the next frame.
  void DeliverAndShow() {
    XSync(d_, False);
    for (int i = 0; i < 20 && !host_.Frame().Dirty().Any(); ++i) host_.WaitForEvents(50);
    Show();
  }

  // Counts the window's pixels that differ from the frame buffer's.
  long Mismatches() {
    host_.Sync();  // the server handles each client's requests in its own order
    return testing::CountMismatches(d_, win_, host_.Frame());
  }

  Display* d_ = nullptr;
  unsigned long win_ = 0;
  X11HostWindow host_;
  std::mt19937 gen_{5};
};

TEST_P(HostWindowPixels, EveryFrameShowsTheFrameBuffer) {
  Show();
  EXPECT_EQ(Mismatches(), 0) << "the first, black frame";
  for (int frame = 0; frame < 30; ++frame) {
    Draw(frame % 10 == 0 ? 3000 : 60);
    Show();
    ASSERT_EQ(Mismatches(), 0) << "frame " << frame;
  }
  host_.ClearDrawing();
  Show();
  EXPECT_EQ(Mismatches(), 0) << "after a clear";
}

TEST_P(HostWindowPixels, ExposedAndUncoveredPartsAreSentAgain) {
  Draw(20000);
  Show();
  // The server paints the background over what it lost; the next frame sends it again.
  XClearArea(d_, win_, 30, 20, 50, 40, True);
  DeliverAndShow();
  EXPECT_EQ(Mismatches(), 0) << "after an expose";

  const unsigned long cover = MakeWindow(60, 50, 120, 80, true);
  Draw(500);
  Show();
  XUnmapWindow(d_, cover);
  DeliverAndShow();
  EXPECT_EQ(Mismatches(), 0) << "after being covered and uncovered";
  XDestroyWindow(d_, cover);
}

TEST_P(HostWindowPixels, AResizedWindowGetsAFrameOfItsSize) {
  Draw(2000);
  Show();
  XResizeWindow(d_, win_, 260, 90);
  XSync(d_, False);
  for (int i = 0; i < 20 && !host_.Resized(); ++i) host_.WaitForEvents(50);
  ASSERT_TRUE(host_.Resized());
  ASSERT_TRUE(host_.FitToWindow());
  EXPECT_EQ(host_.Frame().Width(), 260);
  EXPECT_EQ(host_.Frame().Height(), 90);
  DeliverAndShow();
  Draw(3000);
  Show();
  EXPECT_EQ(Mismatches(), 0);
  // A fit at the same size starts over from black.
  ASSERT_TRUE(host_.FitToWindow());
  EXPECT_EQ(host_.Frame().CountLit(), 0);
  Show();
  EXPECT_EQ(Mismatches(), 0);
}

TEST_P(HostWindowPixels, AMessageTakenAwayLeavesThePicture) {
  Draw(20000);
  host_.SetMessageCaption("Locked by the screen saver");
  Show();
  const long withText = Mismatches();
  EXPECT_GT(withText, 20) << "the message is drawn over the picture";
  for (int frame = 0; frame < 5; ++frame) {
    Draw(400);
    Show();
    EXPECT_EQ(Mismatches(), withText) << "the message stays over changed pixels";
  }
  host_.SetMessageCaption("");
  Show();
  EXPECT_EQ(Mismatches(), 0);
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryAndNot, HostWindowPixels, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shared" : "Plain"; });

}  // namespace
}  // namespace vortisma
