#include "engine/GalaxyFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/EngineUnits.h"
#include "engine/LookupTables.h"
#include "engine/StarPlacement.h"
#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"

namespace vortisma {
namespace {

using testing::EngineWorld;
using testing::RecordingSurface;

constexpr uint32_t kWhite = 16777215;

// A scene over a recording surface: the default types in engine units, galaxies in front of
// the eye, every star placed by InitStar.
class GalaxyFrameTest : public ::testing::Test {
 protected:
  GalaxyFrameTest() : surface(320, 240), world(surface, 8), scene(std::make_unique<GalaxyScene>()) {
    ToEngineUnits(world.types);
    world.universe.GPCtrl = 1;
    world.universe.NewFreq = 0;
    world.universe.NewPctStEx = 0.4f;
    for (auto& t : world.types) {
      t.NewFreq = 0;
      t.Radius = 0.5f;  // small enough to stay in view at its distance of 2.25
    }
  }

  void Build(int galaxies, int stars, int trail) {
    scene->Allocate(galaxies, stars, trail);
    for (int g = 0; g < galaxies; ++g) {
      GalaxyState& gs = scene->Galaxies[g];
      gs.TypeIndex = static_cast<int16_t>(g % kGalaxyTypeCount);
      gs.GX = 0.3f * g;
      gs.GZ = world.types[gs.TypeIndex].Distance;
      SetTilt(gs, 0.35f);
      gs.Hue = world.types[gs.TypeIndex].HueStart;
    }
    for (int i = 0; i < stars; ++i) {
      StarState& s = scene->Stars[i];
      s.GalaxyIndex = static_cast<int16_t>(i % galaxies);
      const GalaxyState& g = scene->Galaxies[s.GalaxyIndex];
      InitStar(world.ctx, g.TypeIndex, g.Hue, s);
    }
    scene->Comets.SelectCometType(0, world.types);
  }

  static void SetTilt(GalaxyState& g, float tilt) {
    g.Tilt = tilt;
    g.SinTilt = std::sin(tilt);
    g.CosTilt = std::cos(tilt);
  }

  // One frame; afterwards surface.calls holds that frame's calls only.
  void Frame(const FrameControl& control = {}) {
    surface.calls.clear();
    AnimateGalaxyFrame(world.ctx, *scene, control);
  }

  // Stars picked in the frame just run: they wait L + 1 frames.
  int JustPicked() const {
    int n = 0;
    for (const auto& s : scene->Stars) n += s.RebirthLeft == scene->Trails.Length + 1;
    return n;
  }

  void AgeAll() {
    for (auto& s : scene->Stars) s.Age = 1000;
  }

  RecordingSurface surface;
  EngineWorld world;
  std::unique_ptr<GalaxyScene> scene;
};

TEST_F(GalaxyFrameTest, APickedStarIsInvisibleForLFramesAndRebornOnTheNext) {
  for (int trail : {1, 3}) {
    world.universe.NewFreq = 100;  // one pick a frame: the only star, once it may die
    world.types[0].NovaFreq = 0;
    Build(1, 1, trail);
    const StarState& star = scene->Stars[0];
    int frames = 0;
    while (star.RebirthLeft == 0) {
      Frame();
      ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(frames, trail + 1);  // picked once older than L
    ASSERT_GT(surface.picture.CountLit(), 0);
    for (int f = 1; f <= trail; ++f) {
      Frame();
      EXPECT_EQ(surface.LitCalls(), 0) << "L " << trail << " frame " << f;
    }
    EXPECT_EQ(surface.picture.CountLit(), 0) << "the whole trail is gone";
    Frame();
    EXPECT_EQ(star.RebirthLeft, 0);
    EXPECT_EQ(star.FlareLeft, world.types[0].NewFrames);
    EXPECT_EQ(star.Age, 0);
    ASSERT_GT(surface.LitCalls(), 0);
    for (const auto& c : surface.calls) {
      if (c.colour != 0) {
        EXPECT_EQ(c.colour, kWhite);
      }
    }
    surface.picture.Clear();
  }
}

TEST_F(GalaxyFrameTest, AFlareRunsItsFramesThenTheStarLivesInItsColour) {
  world.types[0].NovaFreq = 0;
  world.types[0].NewFrames = 4;
  Build(1, 1, 2);
  scene->Stars[0].RebirthLeft = 1;
  Frame();  // reborn with the flare of 4 frames left
  StarState& star = scene->Stars[0];
  for (int left = 3; left >= 1; --left) {
    Frame();
    EXPECT_EQ(star.FlareLeft, left);
  }
  Frame();
  EXPECT_EQ(star.FlareLeft, 0);
  ASSERT_EQ(surface.LitCalls(), 1);
  EXPECT_EQ(surface.calls.back().colour, star.Color);
  EXPECT_EQ(surface.picture.CountLit(), 1) << "the last flare was erased";
}

TEST_F(GalaxyFrameTest, ANovaCoolsThroughTheRampThenBecomesANewStar) {
  for (int16_t frames : {200, 999, 40}) {
    world.types[0].NovaFreq = 2.0f;  // every reborn star bursts
    world.types[0].NovaFrames = frames;
    world.types[0].NovaExtMult = 0.0001f;
    Build(1, 1, 1);
    StarState& star = scene->Stars[0];
    star.RebirthLeft = 1;
    std::map<int, uint32_t> colourAtLeft;  // the nova's centre is its first lit pixel
    for (int f = 0; f < frames; ++f) {
      Frame();
      const int16_t left = star.NovaLeft;
      for (const auto& c : surface.calls) {
        if (c.colour != 0) {
          colourAtLeft[left] = c.colour;
          break;
        }
      }
    }
    EXPECT_EQ(colourAtLeft[frames], kWhite) << "drawn white at rebirth";
    if (frames >= 200) {
      EXPECT_EQ(colourAtLeft[frames - 1], ColorRamp[0]) << "100 / " << frames << " rounds to 0";
      EXPECT_EQ(colourAtLeft[frames / 2], ColorRamp[50]);
      EXPECT_EQ(colourAtLeft[1], ColorRamp[99]) << "never entry 100";
    } else {
      EXPECT_EQ(colourAtLeft[39], ColorRamp[2]) << "2.5 rounds to even";
      EXPECT_EQ(colourAtLeft[37], ColorRamp[8]) << "7.5 rounds to even";
    }
    for (int left = 1; left < frames; ++left) {  // round((length - left) x 100 / length)
      const int k = std::min(99, static_cast<int>(std::nearbyint((frames - left) * 100.0 / frames)));
      ASSERT_EQ(colourAtLeft[left], ColorRamp[static_cast<std::size_t>(k)]) << frames << " frames, " << left << " left";
    }
    EXPECT_EQ(star.NovaLeft, 1);
    Frame();
    EXPECT_EQ(star.NovaLeft, 0);
    EXPECT_EQ(star.FlareLeft, world.types[0].NewFrames);
    EXPECT_EQ(star.GalaxyIndex, 0);
  }
}

TEST_F(GalaxyFrameTest, TheNewStarRateBlendsBetweenTheUniverseAndTheGalaxies) {
  world.universe.NewFreq = 100;
  world.universe.GPCtrl = 2;
  world.types[0].NewFreq = 300;  // galaxy 0: the one the camera leaves
  world.types[1].NewFreq = 500;  // galaxy 1: the one it visits
  struct Case { FrameControl control; int picks; };
  const Case cases[] = {
      {{1, 1, 0.0f, true, false}, 3},   // leaving galaxy 0: its rate at the start
      {{1, 1, 0.5f, true, false}, 2},   // halfway back to the universe's
      {{1, 1, 1.0f, true, false}, 1},   // the universe's at the end
      {{0, 1, 0.0f, true, false}, 1},   // no galaxy before the first
      {{1, 2, 0.5f, true, false}, 1},   // approach segments
      {{1, 3, 0.0f, true, false}, 1},   // first core segment: from the universe's
      {{1, 3, 0.5f, true, false}, 3},
      {{1, 3, 1.0f, true, false}, 5},   // to the galaxy's
      {{1, 4, 0.3f, true, false}, 5},
      {{1, 9, 0.3f, false, false}, 1},  // not visiting: always the universe's
  };
  for (const auto& c : cases) {
    Build(2, 16000, 2);
    AgeAll();
    Frame(c.control);
    EXPECT_EQ(JustPicked(), c.picks) << "galaxy " << c.control.CurrentGalaxy << " segment "
                                     << c.control.ControlPoint << " at " << c.control.SegmentFraction;
  }
}

TEST_F(GalaxyFrameTest, ARateOf250PicksTwoAndAHalfStarsAFrame) {
  world.universe.NewFreq = 250;
  world.types[0].NewFrames = 1;
  Build(1, 4000, 1);
  scene->Galaxies[0].GZ = -10.0f;  // behind the eye: nothing to draw
  AgeAll();
  int total = 0, threes = 0;
  const int frames = 1000;
  for (int f = 0; f < frames; ++f) {
    Frame();
    const int n = JustPicked();
    ASSERT_LE(n, 3);
    ASSERT_GE(n, 1);
    total += n;
    threes += n == 3;
  }
  EXPECT_NEAR(total / double(frames), 2.5, 0.06);
  EXPECT_NEAR(threes / double(frames), 0.5, 0.05);
}

TEST_F(GalaxyFrameTest, NoStarIsPickedWhenEveryRateIsZero) {
  const FrameControl controls[] = {
      {0, 1, 0.0f, false, false}, {1, 1, 0.0f, true, false}, {1, 2, 0.5f, true, false},
      {1, 3, 0.5f, true, false},  {1, 7, 0.5f, true, false}, {0, 7, 0.5f, true, true},
  };
  Build(2, 500, 2);
  AgeAll();
  for (const auto& control : controls) {
    for (int f = 0; f < 50; ++f) Frame(control);
  }
  for (const auto& s : scene->Stars) ASSERT_EQ(s.RebirthLeft, 0);
}

TEST_F(GalaxyFrameTest, RebornStarsLandInTheRightGalaxy) {
  struct Case { FrameControl control; float exclusive; int onlyGalaxy; };
  const Case cases[] = {
      {{2, 1, 0.0f, true, false}, 0.4f, 1},   // leaving galaxy 1 at the start: all to it
      {{2, 1, 1.0f, true, false}, 0.4f, 2},   // at the end of that segment: all to galaxy 2
      {{2, 5, 0.5f, true, false}, 1.0f, 2},   // every new star exclusive to the visited galaxy
      {{2, 5, 0.5f, true, false}, 0.0f, -1},  // none exclusive: anywhere
      {{2, 5, 0.5f, false, false}, 1.0f, -1}, // not visiting: anywhere
  };
  for (const auto& c : cases) {
    world.universe.NewPctStEx = c.exclusive;
    Build(4, 2000, 1);
    for (auto& s : scene->Stars) s.RebirthLeft = 1;
    Frame(c.control);
    std::map<int, int> perGalaxy;
    for (const auto& s : scene->Stars) ++perGalaxy[s.GalaxyIndex];
    if (c.onlyGalaxy >= 0) {
      EXPECT_EQ(perGalaxy[c.onlyGalaxy], 2000) << "case to galaxy " << c.onlyGalaxy;
    } else {
      ASSERT_EQ(perGalaxy.size(), 4u);
      for (const auto& [g, n] : perGalaxy) EXPECT_NEAR(n, 500, 100) << "galaxy " << g;
    }
  }
}

// A busy run (trails, flares, novas, comets, pixel blocks), after which the galaxies turn
// their backs and the comets die out: every pixel ever drawn must have been erased.
TEST_F(GalaxyFrameTest, EverythingDrawnIsErasedAgain) {
  world.display.PixelSize = 2;
  world.universe.NewFreq = 2000;
  for (auto& t : world.types) {
    t.NewFreq = 3000;
    t.NovaFreq = 0.3f;
    t.NovaFrames = 20;
    t.CometFreq = 0.5f;
  }
  Build(3, 600, 3);
  int flares = 0, novas = 0, comets = 0;
  for (int f = 0; f < 200; ++f) {
    Frame({1, 5, 0.5f, true, false});
    for (const auto& s : scene->Stars) {
      flares += s.FlareLeft > 0;
      novas += s.NovaLeft > 0;
    }
    for (const auto& c : scene->Comets.Slots) comets += c.Live > 0;
  }
  ASSERT_GT(flares, 0);
  ASSERT_GT(novas, 0);
  ASSERT_GT(comets, 0);
  ASSERT_GT(surface.picture.CountLit(), 100);

  world.universe.NewFreq = 0;
  for (auto& g : scene->Galaxies) g.GZ = -100.0f;
  for (int f = 0; f < 800; ++f) Frame({1, 1, 0.5f, true, false});  // the approach: comets fade
  EXPECT_EQ(surface.picture.CountLit(), 0);
}

TEST_F(GalaxyFrameTest, AFrameBufferSurfaceGetsTheSamePicture) {
  for (auto& t : world.types) {
    t.NewFreq = 3000;
    t.NovaFreq = 0.3f;
    t.CometFreq = 0.5f;
  }
  Build(3, 600, 2);
  FrameBuffer direct(320, 240);
  EngineWorld other(direct, 8);
  other.types = world.types;
  other.universe = world.universe;
  other.rnd = world.rnd;
  auto twin = std::make_unique<GalaxyScene>(*scene);
  for (int f = 0; f < 150; ++f) {
    const FrameControl control{1, 5, 0.5f, true, false};
    Frame(control);
    AnimateGalaxyFrame(other.ctx, *twin, control);
  }
  ASSERT_GT(direct.CountLit(), 100);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(direct.PixelAt(x, y), surface.picture.PixelAt(x, y));
  }
}

}  // namespace
}  // namespace vortisma
