// Pinned pictures: whole universes rendered off screen with a seed, as `vortisma --snapshot`
// renders them, and the frames at chosen moments compared pixel for pixel with PNGs kept in
// tests/pictures. The animation is fixed to the last bit by its sequence of random draws, so
// any change a user would see in how a universe unfolds over time (the expansion's pace, the
// hues stars take in their galaxies, the tour, the comets, novas and flares, the fly-away)
// changes one of these frames.
//
// The same for the other pictures that are the same at every run: the still preview of a
// host's preview window, the welcome screen's galaxy previews, the Properties dialog's live
// galaxy preview and its profile graphs.
//
// Every picture was made once from the code as it stood and looked at by a person before it
// was kept. They change only deliberately, with
//     tools/update-pictures
// which renders them again, writes the ones that differ into tests/pictures and prints their
// names. A failing comparison writes the expected and the actual picture, and both side by
// side, into <build>/tests/pictures-failed/.
#include <QImage>
#include <QPushButton>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "about/WelcomeScreen.h"
#include "about/CreditsScreen.h"
#include "dialogs/ProfileGraph.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/LookupTables.h"
#include "gui/AboutTestSupport.h"
#include "platform/FrameBuffer.h"
#include "screen/CreditsText.h"
#include "screen/SaverContext.h"
#include "screen/Snapshot.h"
#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "support/CountingPacing.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {
namespace {

namespace fs = std::filesystem;
using testing::FakeClock;
using testing::FakeEventPump;
using testing::MemorySettingsBackend;

// The stored settings of a run.
enum class Settings {
  FirstRun,    // nothing stored: the first run installs the galaxy themes
  EveryRule,   // a short universe whose 16 galaxy types cover every colour rule and galaxy
               // profile, with frequent comets, novas and new-star flares
};

void StoreEveryRule(SettingsStore& store) {
  store.RegWriteValue(kAppKey, "General", "AnimationType", int16_t{1});
  const std::pair<const char*, const char*> universe[] = {
      {"Universe_Stars", "1600"}, {"Universe_Galaxy", "16"}, {"Universe_ESteps", "80"},
      {"Universe_Expand", "2400"}, {"Universe_GSteps", "50"},  {"Universe_GPCtrl", "1"},
      {"Universe_GCCtrl", "1"},    {"Universe_GVisit", "1"},  {"Universe_AmStar", "150"},
      {"Universe_NewFreq", "40"},  {"Universe_Profile", "3"},
  };
  for (const auto& [name, text] : universe) store.RegWriteValue(kAppKey, "Universe", name, std::string_view(text));
  GalaxyTypes types{};
  ApplyGalaxyThemesToTypes(types);
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    GalaxyType& t = types[static_cast<std::size_t>(i)];
    t.ColorComp = static_cast<int16_t>(i % 5);
    t.Profile = static_cast<int16_t>(i % 7);
    t.NovaFreq = 25;
    t.CometFreq = 20;
    t.NewFreq = 30;
    t.Percent = 10;
  }
  SaveGalaxyTypes(store, types);
}

struct Pinned {
  const char* name;
  Settings settings;
  uint64_t seed;
  int32_t width, height;
  std::vector<int32_t> frames;  // the moments kept, in frame numbers
};

// The moments, found by watching each run: the expansion, the galaxies just formed, the tour
// (passing a galaxy's core), the fly-away, and the next universe's first frames. A first run's
// universe tours 32 galaxies for over 50000 frames: its fly-away is left to the short ones.
const Pinned kPinned[] = {
    {"first-run-s1", Settings::FirstRun, 1, 200, 125, {120, 330, 900, 2600}},
    {"first-run-s7", Settings::FirstRun, 7, 160, 100, {60, 310, 1500}},
    // Its universes last 1815 frames: the expansion to frame 90, the tour, the fly-away from
    // about 1740, the next expansion from 1816.
    {"every-rule-s3", Settings::EveryRule, 3, 200, 125, {40, 95, 400, 1040, 1760, 1825}},
    {"every-rule-s11", Settings::EveryRule, 11, 160, 120, {70, 650, 1790, 1830}},
};

QImage ToImage(const FrameBuffer& frame) {
  return QImage(reinterpret_cast<const uchar*>(frame.Data()), frame.Width(), frame.Height(),
                frame.BytesPerLine(), QImage::Format_RGB32)
      .copy();
}

// The frames of one run at its moments.
std::map<int32_t, QImage> Render(const Pinned& p) {
  BuildTrigTables();  // as the program does when it starts
  BuildHueTable();
  BuildColorRamp();
  FakeClock clock;
  FakeEventPump pump(clock);
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  if (p.settings == Settings::EveryRule) StoreEveryRule(store);
  SaverContext ctx(clock, pump, store);
  FrameBuffer frame(p.width, p.height);
  std::map<int32_t, QImage> shots;
  const int32_t last = p.frames.back();
  const char* probe = std::getenv("VORTISMA_PICTURES_PROBE");
  RenderSnapshot(ctx, frame, last, p.seed, {}, [&](int32_t n) {
    for (int32_t at : p.frames) {
      if (at == n) shots[n] = ToImage(frame);
    }
    if (probe != nullptr && n % 10 == 0) {
      std::printf("%s %d %ld\n", p.name, n, frame.CountLit());
    }
  });
  return shots;
}

void WriteFailure(const std::string& name, const QImage& expected, const QImage& actual) {
  const fs::path dir = fs::path(VORTISMA_TEST_BUILD_DIR) / "pictures-failed";
  fs::create_directories(dir);
  expected.save(QString::fromStdString((dir / (name + ".expected.png")).string()));
  actual.save(QString::fromStdString((dir / (name + ".actual.png")).string()));
  QImage both(expected.width() + actual.width() + 4, std::max(expected.height(), actual.height()),
              QImage::Format_RGB32);
  both.fill(Qt::darkGray);
  QPainter painter(&both);
  painter.drawImage(0, 0, expected);
  painter.drawImage(expected.width() + 4, 0, actual);
  painter.end();
  both.save(QString::fromStdString((dir / (name + ".side-by-side.png")).string()));
}

// Compares a picture with its pinned PNG (or, when updating, writes it if it differs).
void Pin(const std::string& name, const QImage& picture) {
  const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
  const QString file =
      QString::fromStdString((fs::path(VORTISMA_PICTURES_DIR) / (name + ".png")).string());
  QImage expected(file);
  if (!expected.isNull()) expected = expected.convertToFormat(QImage::Format_RGB32);
  const bool same = !expected.isNull() && expected == actual;
  if (std::getenv("VORTISMA_UPDATE_PICTURES") != nullptr) {
    if (!same) {
      ASSERT_TRUE(actual.save(file)) << file.toStdString();
      std::printf("changed: tests/pictures/%s.png\n", name.c_str());
    }
    return;
  }
  if (!same) {
    WriteFailure(name, expected.isNull() ? QImage(actual.size(), QImage::Format_RGB32) : expected,
                 actual);
  }
  EXPECT_TRUE(same) << name << ": the picture differs from tests/pictures/" << name
                    << ".png (both in " << VORTISMA_TEST_BUILD_DIR << "/pictures-failed)";
}

// Pictures side by side, in a strip with a grey pixel between them.
QImage Strip(const std::vector<QImage>& pictures) {
  int w = 0, h = 0;
  for (const QImage& p : pictures) {
    w += p.width() + 1;
    h = std::max(h, p.height());
  }
  QImage strip(std::max(1, w - 1), h, QImage::Format_RGB32);
  strip.fill(QColor(128, 128, 128));
  QPainter painter(&strip);
  int x = 0;
  for (const QImage& p : pictures) {
    painter.drawImage(x, 0, p);
    x += p.width() + 1;
  }
  return strip;
}

struct PinnedScreens : testing::AboutFixture {};

TEST(PinnedPictures, WholeUniversesFrameByFrame) {
  for (const Pinned& p : kPinned) {
    const std::map<int32_t, QImage> shots = Render(p);
    for (int32_t at : p.frames) {
      const std::string name = std::string(p.name) + "-" + std::to_string(at);
      const auto shot = shots.find(at);
      ASSERT_NE(shot, shots.end()) << name << ": the run ended before this frame";
      Pin(name, shot->second);
    }
  }
}

// The still picture "/P" draws into a host's preview window.
TEST(PinnedPictures, TheSaverPreview) {
  FrameBuffer frame(152, 112);
  testing::EngineWorld world(frame, 5);
  world.rnd.StandInForClock(5);  // the preview reseeds as it sets up its surface
  testing::FakeClock clock;
  testing::FakeEventPump pump(clock);
  RenderSaverPreview(world.ctx, frame, pump);
  Pin("saver-preview", ToImage(frame));
}

// The 500-frame galaxy preview of the welcome screen, for galaxy themes of every colour rule.
TEST(PinnedPictures, TheWelcomeGalaxyPreviews) {
  std::vector<QImage> shots;
  for (int16_t type : {0, 3, 6, 9, 12, 15}) {
    testing::RecordingTarget box(152, 112);
    testing::EngineWorld world(box.frame, 9);
    world.rnd.StandInForClock(9);
    ApplyGalaxyThemesToTypes(world.types);
    for (GalaxyType& t : world.types) ClampGalaxyType(t);
    RunFlags flags;
    testing::CountingPacing pacing(flags);
    StartWelcomePreview(world.ctx, pacing, flags, box, type);
    shots.push_back(ToImage(box.frame));
  }
  Pin("welcome-galaxy-previews", Strip(shots));
}

// The Properties dialog's live preview, started with its button, for galaxy types of several
// colour rules and with the fields that shape it typed in (pixel size, focal length, stars,
// trail, ambient stars), each stopped after a number of frames as Stop would.
TEST(PinnedPictures, ThePropertiesDialogsLivePreview) {
  struct Case {
    int row;
    const char* pixelSize;
    const char* focalLength;
    const char* stars;
    const char* trail;
    const char* ambient;
    int frames;
  };
  const Case cases[] = {
      {0, "1", "1.0", "2400", "2", "100", 150},  // the stored settings of a first run
      {4, "2", "0.7", "800", "3", "40", 260},
      {9, "1", "1.6", "5000", "1", "300", 90},
      {14, "3", "2.5", "600", "6", "10", 400},
  };
  testing::BuildTablesOnce();
  std::vector<QImage> shots;
  for (const Case& c : cases) {
    FakeClock clock;
    FakeEventPump pump(clock);
    MemorySettingsBackend backend;
    SettingsStore store(backend);
    SaverContext ctx(clock, pump, store);
    ctx.flags.FirstRun = true;
    ctx.rnd.StandInForClock(21);
    PropertiesDialog form(ctx);
    form.ShowWarning = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    form.show();
    form.lstUniGalaxy->setCurrentRow(c.row);
    form.txtPixelSize->setText(QString::fromLatin1(c.pixelSize));
    form.txtFocalLen->setText(QString::fromLatin1(c.focalLength));
    form.txtUni[0]->setText(QString::fromLatin1(c.stars));
    form.txtUni[2]->setText(QString::fromLatin1(c.trail));
    form.txtUni[40]->setText(QString::fromLatin1(c.ambient));
    int frames = 0;
    pump.onPass = [&](int) {
      if (++frames == c.frames) form.SetPreviewRunning(false);
    };
    form.cmdGalPreview->click();
    pump.onPass = nullptr;
    ASSERT_GE(frames, c.frames) << "the preview of row " << c.row << " did not run";
    shots.push_back(ToImage(form.picPreview->Frame()));
    form.cmdDismiss->click();
  }
  Pin("props-live-previews", Strip(shots));
}

// The Properties dialog's profile graphs, 0 to 6, at the dialog's size of them.
TEST(PinnedPictures, TheProfileGraphs) {
  std::vector<QImage> graphs;
  for (int16_t profile = 0; profile <= 6; ++profile) {
    ProfileGraph graph;
    graph.resize(45, 19);
    graph.DrawProfileGraph(profile);
    graphs.push_back(graph.Picture());
  }
  Pin("profile-graphs", Strip(graphs));
}

// The welcome screen of a first run, a little into its show of the galaxy themes.
TEST_F(PinnedScreens, TheWelcomeScreen) {
  ctx.rnd.StandInForClock(13);
  QImage shot;
  probe = [&](int pass) {
    WelcomeScreen* form = testing::ShowingForm<WelcomeScreen>();
    if (form == nullptr || !shot.isNull() || pass < 300) return;
    shot = form->grab().toImage();
    form->cmdDismiss->click();
  };
  ShowWelcome(ctx, false);
  ASSERT_FALSE(shot.isNull()) << "the welcome screen did not show";
  Pin("welcome-screen", shot);
}

// The credits screen, its star field and the sheet of credits risen a little.
TEST_F(PinnedScreens, TheCreditsScreen) {
  ctx.rnd.StandInForClock(17);
  QImage shot;
  probe = [&](int pass) {
    CreditsScreen* form = testing::ShowingForm<CreditsScreen>();
    if (form == nullptr || !shot.isNull() || pass < 120) return;
    shot = form->grab().toImage();
    form->close();
  };
  CreditsScreen form(ctx);
  form.FormLet(100, 0.006f, 2.0f, WelcomeCreditLines());
  form.ShowModal();
  ASSERT_FALSE(shot.isNull()) << "the credits screen did not show";
  Pin("credits-screen", shot);
}

}  // namespace
}  // namespace vortisma
