// What the compositor shows of each output is that output's part of the frame, pixel for
// pixel: after the first frame, and after frames that change only a few pixels (each buffer
// of the rotation is brought up to date with what it missed), with boxes over the picture,
// on the saver's layer surfaces and on Qt's full-screen windows; on scaled outputs too, where
// every buffer has the output's device size and each frame pixel is one pixel of the screen.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/Random.h"
#include "platform/widgets/FrameBufferWidget.h"
#include "platform/widgets/WaylandLayerShow.h"
#include "platform/wayland/SurfacePresenter.h"
#include "platform/wayland/WaylandLayerScreens.h"
#include "screen/qt/OutputWindow.h"
#include "waylandpixels/SwayServer.h"

extern vortisma::testing::SwayServer* g_sway;

namespace vortisma {
namespace {

struct OutputPlace {
  const char* name;
  PixelRect part;  // in the frame, which spans both outputs
};
const OutputPlace kOutputs[] = {{"HEADLESS-1", {0, 0, 640, 360}}, {"HEADLESS-2", {640, 0, 480, 360}}};

// The outputs' scales. Scaled, HEADLESS-1 (640x360) is 320x180 logical pixels at 2 and
// HEADLESS-2 (480x360) 320x240 at 1.5, right of it: at the larger scale, 2, their areas in the
// frame are the same device pixels as unscaled. Turned a quarter round, HEADLESS-1 is 180x320
// at 2, its mode still 640x360: its area is 360x640.
struct Scales {
  const char* name;
  double first, second;
  bool turnFirst;
  QRect logicalFirst, logicalSecond;  // in the desktop
  PixelRect parts[2];                 // in the frame
};
const Scales kScales[] = {
    {"Unscaled", 1.0, 1.0, false, {0, 0, 640, 360}, {640, 0, 480, 360}, {kOutputs[0].part, kOutputs[1].part}},
    {"TwoAndOneAndAHalf", 2.0, 1.5, false, {0, 0, 320, 180}, {320, 0, 320, 240},
     {kOutputs[0].part, kOutputs[1].part}},
    {"TurnedAtTwoBesideOneAndAHalf", 2.0, 1.5, true, {0, 0, 180, 320}, {180, 0, 320, 240},
     {{0, 0, 360, 640}, {360, 0, 480, 360}}},
};
const char* const kNames[] = {"HEADLESS-1", "HEADLESS-2"};

PixelRect FrameAround(const PixelRect (&parts)[2]) {
  return {0, 0, std::max(parts[0].x + parts[0].w, parts[1].x + parts[1].w),
          std::max(parts[0].y + parts[0].h, parts[1].y + parts[1].h)};
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Gives the outputs their scales and waits until Qt's screens have taken them.
bool SetScales(const Scales& s) {
  if (!g_sway->Command("output HEADLESS-1 scale " + Number(s.first) + " transform " +
                       (s.turnFirst ? "90" : "normal") + " position 0 0") ||
      !g_sway->Command("output HEADLESS-2 scale " + Number(s.second) + " position " +
                       std::to_string(s.logicalFirst.width()) + " 0")) {
    return false;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() == 2 && screens[0]->geometry() == s.logicalFirst &&
        screens[1]->geometry() == s.logicalSecond) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class ScaledOutputs : public ::testing::TestWithParam<Scales> {
 protected:
  void SetUp() override { ASSERT_TRUE(SetScales(GetParam())) << "sway did not scale the outputs"; }
  void TearDown() override { SetScales(kScales[0]); }
};

QImage Shot(const char* output) {
  const std::string file = g_sway->Dir() + "/" + output + ".png";
  const std::string command = std::string("grim -o ") + output + " " + file;
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
}

// The frame with the boxes over it, as it should show.
QImage Expected(const FrameBuffer& frame, const std::vector<PictureBox>& boxes) {
  QImage image(frame.Width(), frame.Height(), QImage::Format_RGB32);
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = frame.Data()[y * frame.Width() + x];
    }
  }
  for (const PictureBox& b : boxes) {
    for (int y = 0; y < b.box.h; ++y) {
      for (int x = 0; x < b.box.w; ++x) {
        reinterpret_cast<uint32_t*>(image.scanLine(b.box.y + y))[b.box.x + x] = b.pixels[y * b.stride + x];
      }
    }
  }
  return image;
}

// Pixels of the output's screenshot that differ from its part of the expected picture.
long Mismatches(const QImage& shot, const QImage& expected, const PixelRect& part) {
  if (shot.width() != part.w || shot.height() != part.h) return -1;
  long wrong = 0;
  for (int y = 0; y < part.h; ++y) {
    for (int x = 0; x < part.w; ++x) {
      if ((shot.pixel(x, y) & 0xFFFFFFu) != (expected.pixel(part.x + x, part.y + y) & 0xFFFFFFu)) ++wrong;
    }
  }
  return wrong;
}

// Scatters n stars of random colours (or black ones, which erase).
void Scatter(FrameBuffer& frame, Random& rnd, int n, bool erase) {
  for (int i = 0; i < n; ++i) {
    const int x = static_cast<int>(rnd.Next() * frame.Width());
    const int y = static_cast<int>(rnd.Next() * frame.Height());
    const uint32_t colour = erase ? 0u : 1u + static_cast<uint32_t>(rnd.Next() * 16777214.0f);
    frame.SetPixel(x, y, colour);
  }
}

// A window the compositor has just mapped may take a moment to show: looked at again for up
// to two seconds before it counts as wrong.
void ExpectBothOutputsShow(const FrameBuffer& frame, const std::vector<PictureBox>& boxes,
                           const std::string& when, const PixelRect (&parts)[2]) {
  const QImage expected = Expected(frame, boxes);
  for (int i = 0; i < 2; ++i) {
    long wrong = -1;
    for (int attempt = 0; attempt < 20 && wrong != 0; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      wrong = Mismatches(Shot(kNames[i]), expected, parts[i]);
    }
    EXPECT_EQ(wrong, 0) << kNames[i] << " " << when;
  }
}

template <typename Ready>
bool WaitFor(Ready ready, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_P(ScaledOutputs, LayerSurfacesShowTheirPartOfTheFrame) {
  const Scales& scales = GetParam();
  std::string reason;
  std::unique_ptr<WaylandLayerScreens> screens = WaylandLayerScreens::Open(reason);
  ASSERT_TRUE(screens) << reason;
  ASSERT_TRUE(screens->Arrange());
  ASSERT_EQ(screens->SurfaceCount(), 2u);
  const PixelRect bounds = screens->Bounds();
  ASSERT_EQ(bounds, FrameAround(scales.parts));
  const OutputAreas expected{{scales.parts[0], scales.first, true, "HEADLESS-1"},
                             {scales.parts[1], scales.second, false, "HEADLESS-2"}};
  EXPECT_EQ(screens->Areas(), expected);
  // A whole-number scale is the surface's buffer scale; a fraction takes a viewport.
  for (std::size_t i = 0; i < 2; ++i) {
    const SurfacePresenter& p = screens->Presenter(i);
    const double scale = i == 0 ? scales.first : scales.second;
    const bool whole = scale == static_cast<int>(scale);
    EXPECT_EQ(p.BufferScale(), whole ? static_cast<int>(scale) : 1) << kNames[i];
    EXPECT_EQ(p.UsesViewport(), !whole) << kNames[i];
  }

  FrameBuffer frame(bounds.w, bounds.h);
  Random rnd;
  rnd.Seed(7);
  // A box over the picture where the outputs meet, as a label over the stars.
  std::vector<uint32_t> boxPixels(200 * 30);
  for (std::size_t i = 0; i < boxPixels.size(); ++i) boxPixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  std::vector<PictureBox> boxes{{{540, 20, 200, 30}, boxPixels.data(), 200}};
  const Picture picture{frame.Data(), frame.Width(), frame.Width(), frame.Height(), &boxes};

  std::vector<PixelRect> rects;
  for (int round = 0; round < 5; ++round) {
    // The first frame is all new; then a few stars come and go, most of the picture stays.
    Scatter(frame, rnd, round == 0 ? 4000 : 60, false);
    if (round > 1) Scatter(frame, rnd, 40, true);
    rects.clear();
    const bool all = frame.Dirty().All();
    frame.Dirty().Take(rects, 4000);
    if (all) {
      screens->ChangedAll();
    } else {
      screens->Changed(rects);
    }
    const long before = screens->Commits();
    ASSERT_TRUE(WaitFor([&] {
      screens->Dispatch();
      screens->Show(picture);
      return screens->Commits() >= before + 2;
    })) << "round " << round << ": the compositor did not take both frames";
    // Shown once the compositor asks for the next frame.
    ASSERT_TRUE(WaitFor([&] {
      screens->Dispatch();
      return !screens->Pending();
    }));
    ExpectBothOutputsShow(frame, boxes, "round " + std::to_string(round), scales.parts);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(screens->Presenter(i).BufferWidth(), scales.parts[i].w) << kNames[i];
    EXPECT_EQ(screens->Presenter(i).BufferHeight(), scales.parts[i].h) << kNames[i];
  }
  // The pointer at 10,20 of the second surface (logical) is in its area at its scale.
  double x = 0, y = 0;
  ASSERT_TRUE(screens->ToPicture(screens->Presenter(1).Surface(), 10, 20, x, y));
  EXPECT_EQ(x, scales.parts[1].x + 10 * scales.second);
  EXPECT_EQ(y, 20 * scales.second);
}

TEST_P(ScaledOutputs, FullScreenWindowsShowTheirPartOfTheFrame) {
  const Scales& scales = GetParam();
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2);
  FrameBufferWidget first(nullptr, FrameBufferWidget::Showing::StraightToWindow);
  ASSERT_TRUE(first.ShowsStraight());
  first.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  first.setGeometry(screens[0]->geometry());
  first.winId();
  first.windowHandle()->setScreen(screens[0]);
  first.showFullScreen();
  OutputWindow second(screens[1], false);
  ASSERT_TRUE(WaitFor([&] {
    return first.windowHandle()->isExposed() && second.windowHandle()->isExposed() &&
           first.width() == scales.logicalFirst.width() &&
           second.width() == scales.logicalSecond.width();
  }));
  // The windows' places in the desktop, logical; the frame holds them in device pixels.
  first.ShowOnWindows({{&first, scales.logicalFirst}, {&second, scales.logicalSecond}},
                      (scales.logicalFirst | scales.logicalSecond).size());
  first.FitBufferToWidget();
  FrameBuffer& frame = first.Frame();
  ASSERT_EQ(frame.Width(), FrameAround(scales.parts).w);
  ASSERT_EQ(frame.Height(), FrameAround(scales.parts).h);
  const OutputAreas areas = first.Areas();
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].rect, scales.parts[0]);
  EXPECT_EQ(areas[1].rect, scales.parts[1]);
  EXPECT_EQ(areas[0].scale, scales.first);
  EXPECT_EQ(areas[1].scale, scales.second);
  EXPECT_TRUE(areas[0].primary);
  // A point of the second window, logical, lies in its area at its scale.
  EXPECT_EQ(first.PointInFrame(&second, QPointF(10, 20)),
            QPointF(scales.parts[1].x + 10 * scales.second, 20 * scales.second));

  Random rnd;
  rnd.Seed(11);
  for (int round = 0; round < 4; ++round) {
    Scatter(frame, rnd, round == 0 ? 3000 : 50, false);
    if (round > 0) Scatter(frame, rnd, 30, true);
    const long before = first.WaylandCommits();
    first.Present();
    ASSERT_TRUE(WaitFor([&] {
      if (first.WaylandCommits() >= before + 2) return true;
      first.Present();  // nothing new: commits only what a surface still lacks
      return false;
    })) << "round " << round;
    ASSERT_TRUE(WaitFor([&] { return !first.WaylandPending(); }));
    ExpectBothOutputsShow(frame, {}, "round " + std::to_string(round), scales.parts);
  }
}

// A window alone (window mode) draws at its size in device pixels and shows that pixel for
// pixel.
TEST_P(ScaledOutputs, AWindowAloneDrawsAtItsDeviceSize) {
  const Scales& scales = GetParam();
  QScreen* screen = QGuiApplication::screens().value(0);
  ASSERT_NE(screen, nullptr);
  FrameBufferWidget window(nullptr, FrameBufferWidget::Showing::StraightToWindow);
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(screen->geometry());
  window.winId();
  window.windowHandle()->setScreen(screen);
  window.showFullScreen();
  ASSERT_TRUE(WaitFor([&] {
    return window.windowHandle()->isExposed() && window.width() == scales.logicalFirst.width();
  }));
  window.ShowOnWindows({}, QSize());
  window.FitBufferToWidget();
  const PixelRect part = scales.parts[0];
  ASSERT_EQ(window.DrawWidth(), part.w);
  ASSERT_EQ(window.DrawHeight(), part.h);
  ASSERT_EQ(window.Frame().Width(), part.w);
  Random rnd;
  rnd.Seed(3);
  Scatter(window.Frame(), rnd, 1500, false);
  const long before = window.WaylandCommits();
  window.Present();
  ASSERT_TRUE(WaitFor([&] {
    if (window.WaylandCommits() > before) return true;
    window.Present();
    return false;
  }));
  ASSERT_TRUE(WaitFor([&] { return !window.WaylandPending(); }));
  const QImage expected = Expected(window.Frame(), {});
  long wrong = -1;
  for (int attempt = 0; attempt < 20 && wrong != 0; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    wrong = Mismatches(Shot(kNames[0]), expected, part);
  }
  EXPECT_EQ(wrong, 0);
  const OutputAreas areas = window.Areas();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].rect, part);
  EXPECT_EQ(areas[0].scale, scales.first);
  // The compositor's word that the window entered its output names every wl_output of the
  // client for that output, ours too; an object that a queued event names is freed only when
  // the event is handled, and Qt's queue, left at exit, would keep it (a leak to the sanitizers).
  WaitFor([] { return false; }, 300);
}

INSTANTIATE_TEST_SUITE_P(WaylandPixels, ScaledOutputs, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

// The labels over the saver's picture are drawn at the primary output's scale: on HEADLESS-1
// at 2 the text spans twice its logical box, and its strokes are single device pixels, not
// 2 x 2 blocks of a picture enlarged.
TEST(WaylandPixels, LabelsAreDrawnAtTheirOutputsScale) {
  ASSERT_TRUE(SetScales(kScales[1]));
  std::string reason;
  std::unique_ptr<WaylandLayerShow> show = WaylandLayerShow::Open(reason);
  ASSERT_TRUE(show) << reason;
  ASSERT_TRUE(show->Arrange());
  EXPECT_EQ(show->LabelScale(), 2.0);
  QLabel label;
  label.setGeometry(10, 10, 200, 40);
  label.setText(QStringLiteral("Vortisma 0123456789"));
  label.setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
  QFont font(QStringLiteral("DejaVu Sans"), 10);
  label.setFont(font);
  show->AddLabel(&label);
  FrameBuffer frame(1, 1);
  show->Fit(frame, show->Bounds().width(), show->Bounds().height());
  const long before = show->Commits();
  ASSERT_TRUE(WaitFor([&] {
    show->Present(frame);
    return show->Commits() >= before + 2;
  }));
  ASSERT_TRUE(WaitFor([&] { return !show->Pending(); }));
  QImage shot;
  int right = -1, split = 0;
  for (int attempt = 0; attempt < 20 && right < 0; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shot = Shot("HEADLESS-1");
    ASSERT_EQ(shot.size(), QSize(640, 360));
    split = 0;
    for (int y = 0; y + 1 < 120; y += 2) {
      for (int x = 0; x + 1 < 640; x += 2) {
        const QRgb a = shot.pixel(x, y);
        const bool lit = (a & 0xFFFFFFu) != 0;
        if (lit) right = std::max(right, x);
        if (a != shot.pixel(x + 1, y) || a != shot.pixel(x, y + 1) || a != shot.pixel(x + 1, y + 1)) {
          ++split;
        }
      }
    }
  }
  // The text reaches past the logical box's right edge (210) into its device box (up to 420).
  EXPECT_GT(right, 230);
  EXPECT_LT(right, 420);
  EXPECT_GT(split, 50) << "every 2 x 2 block of the label is of one colour: an enlarged picture";
  SetScales(kScales[0]);
}

// A window whose decorations the program draws itself is painted by Qt instead: the picture
// shows the same, and going back to our own buffers shows it again.
TEST(WaylandPixels, AWindowPaintedByQtShowsTheFrameAndCanGoBack) {
  QScreen* screen = QGuiApplication::screens().value(0);
  ASSERT_NE(screen, nullptr);
  FrameBufferWidget window(nullptr, FrameBufferWidget::Showing::StraightToWindow);
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(screen->geometry());
  window.winId();
  window.windowHandle()->setScreen(screen);
  window.showFullScreen();
  ASSERT_TRUE(WaitFor([&] { return window.windowHandle()->isExposed() && window.width() == 640; }));
  window.FitBufferToWidget();
  Random rnd;
  rnd.Seed(5);
  const PixelRect part = kOutputs[0].part;
  for (const bool qtPaints : {true, false, true}) {
    window.PaintThroughQt(qtPaints);
    EXPECT_EQ(window.ShowsStraight(), !qtPaints);
    Scatter(window.Frame(), rnd, 800, false);
    const long before = window.WaylandCommits();
    window.Present();
    if (!qtPaints) {
      ASSERT_TRUE(WaitFor([&] {
        if (window.WaylandCommits() > before) return true;
        window.Present();
        return false;
      }));
      ASSERT_TRUE(WaitFor([&] { return !window.WaylandPending(); }));
    }
    const QImage expected = Expected(window.Frame(), {});
    long wrong = -1;
    for (int attempt = 0; attempt < 30 && wrong != 0; ++attempt) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      wrong = Mismatches(Shot(kOutputs[0].name), expected, part);
    }
    EXPECT_EQ(wrong, 0) << (qtPaints ? "painted by Qt" : "our own buffers");
  }
}

}  // namespace
}  // namespace vortisma
