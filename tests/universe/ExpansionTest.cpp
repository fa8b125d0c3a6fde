// The birth of a universe, stated by its formulas: which draws give the stars', the ambient
// stars' and the galaxies' velocities and the galaxies' types, where the galaxies move and
// how they tilt, the colour of every expansion step, and when a leaving star joins.
#include "universe/Expansion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/LookupTables.h"
#include "engine/ProfileHeight.h"
#include "support/CountingPacing.h"
#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedRandom.h"
#include "universe/UniverseLoop.h"

namespace vortisma {
namespace {

using testing::CountingPacing;
using testing::EngineWorld;
using testing::RecordingSurface;
using testing::ScriptedRandom;

constexpr double kTurn = 6.2831855f;

struct ExpansionTest : ::testing::Test {
  RecordingSurface surface{160, 120};
  EngineWorld world{surface, 5};
  RunFlags flags;
  CountingPacing pacing{flags};
  UniverseRun run{world.ctx, pacing, flags};

  // Stored settings: 10 stars, `galaxies` galaxies, trails of `trail`, speed 1 per step,
  // the conical shape with an inner fraction of 0.25 and half the height.
  void Prepare(int16_t galaxies, int16_t trail, int16_t steps, float persist, float damping) {
    UniverseSettings& u = world.universe;
    u = UniverseSettings{};
    u.Stars = 10;
    u.Galaxy = galaxies;
    u.STrail = trail;
    u.Expand = 1000;
    u.ESteps = steps;
    u.Persist = persist;
    u.Damping = damping;
    u.Symetry = 0.25f;
    u.HWRatio = 0.5f;
    u.Profile = ProfileConical;
    u.GVisit = 0;
    u.AmStar = 1;
    u.AmPers = 0.5f;
    u.AmCAge = 0.3f;
    u.GSteps = 1;
    PrepareUniverseRun(run);
  }
};

// UniversePoint(d) of the conical shape from its four draws u, b, z sign, y sign.
Point3 ConicalPoint(float d, float ru, float rb, float rz, float ry, float aspect) {
  const float inner = 0.25f;
  const int b = static_cast<int>(std::nearbyint(rb * 1000.0f));
  const float rho = (inner + ru * (1.0f - inner)) * d;
  const float zs = rz > 0.5f ? 1.0f : -1.0f, ys = ry > 0.5f ? 1.0f : -1.0f;
  return {CosTable[b] * rho * aspect, ys * (d - rho) * 0.5f, zs * (rho * SinTable[b])};
}

TEST_F(ExpansionTest, VelocitiesThenTypesThenEachGalaxyFliesWithItsStar) {
  for (auto& t : world.types) t.Percent = 0;
  world.types[2].Percent = 10;  // running totals 0, 0, 10, 10, 10, 40, ..., 40, 100, ...
  world.types[5].Percent = 30;
  world.types[9].Percent = 60;
  const float tilt[16] = {10, 0, 20, 0, 0, -30, 0, 0, 0, 45};
  const float tiltStep[16] = {0.25f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0};
  for (int k = 0; k < 16; ++k) {
    world.types[static_cast<std::size_t>(k)].AngleTilt = tilt[k];
    world.types[static_cast<std::size_t>(k)].AngleTInc = tiltStep[k];
  }
  Prepare(3, 2, 5, 1.0f, 0.5f);  // damping factor 0.75
  const float aspect = world.view.AspectRatio;

  std::vector<float> script;
  std::vector<Point3> starVelocity;
  for (int i = 0; i < 10; ++i) {
    const float ru = 0.1f + 0.05f * i, rb = 0.05f + 0.09f * i;
    const float rz = i % 2 ? 0.8f : 0.2f, ry = i % 3 ? 0.3f : 0.7f;
    script.insert(script.end(), {ru, rb, rz, ry});
    starVelocity.push_back(ConicalPoint(1.0f, ru, rb, rz, ry, aspect));
  }
  script.insert(script.end(), {0.9f, 0.6f, 0.7f, 0.1f});  // the ambient star
  const Point3 ambientVelocity = ConicalPoint(1.0f, 0.9f, 0.6f, 0.7f, 0.1f, aspect);
  script.insert(script.end(), {0.0f, 0.25f, 0.75f});  // types: 0 (a draw of 0), 5, 9
  ScriptedRandom rnd(world.rnd, script);
  rnd.Then(0.0f);  // every star keeps moving, the ambient star lives on
  pacing.stopAfter = 1;
  ExpandUniverse(run);
  EXPECT_EQ(rnd.Drawn(), script.size() + 10 + 1) << "one persistence draw per star and ambient star";

  const int16_t wantType[3] = {0, 5, 9};
  for (int g = 0; g < 3; ++g) {
    const GalaxyState& galaxy = run.scene.Galaxies[static_cast<std::size_t>(g)];
    const Point3& v = starVelocity[static_cast<std::size_t>(g)];
    ASSERT_EQ(galaxy.TypeIndex, wantType[g]) << "galaxy " << g;
    EXPECT_FLOAT_EQ(galaxy.GX, v.x) << "galaxy " << g;
    EXPECT_FLOAT_EQ(galaxy.GY, v.y) << "galaxy " << g;
    EXPECT_FLOAT_EQ(galaxy.GZ, 25.0f + v.z) << "galaxy " << g;
    const Point3& left = run.galaxyVelocity[static_cast<std::size_t>(g)];
    EXPECT_FLOAT_EQ(left.x, v.x * 0.75f) << "damped once";
    // The setting's angle in radians (the engine holds it negated), plus one step's turn.
    const int k = wantType[g];
    const double want = tilt[k] * kTurn / 360 + tiltStep[k] * kTurn / 360;
    EXPECT_NEAR(galaxy.Tilt, want, 1e-6) << "galaxy " << g;
    EXPECT_NEAR(galaxy.SinTilt, std::sin(want), 1e-6) << "galaxy " << g;
    EXPECT_NEAR(galaxy.CosTilt, std::cos(want), 1e-6) << "galaxy " << g;
  }
  for (int i = 0; i < 10; ++i) {
    const ExpandingStar& s = run.expanding[static_cast<std::size_t>(i)];
    const Point3& v = starVelocity[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(s.position.x, v.x) << "star " << i;
    EXPECT_FLOAT_EQ(s.position.y, v.y) << "star " << i;
    EXPECT_FLOAT_EQ(s.position.z, 25.0f + v.z) << "star " << i;
    EXPECT_FLOAT_EQ(s.velocity.y, v.y * 0.75f) << "star " << i;
  }
  const AmbientStar& a = run.ambient[0];
  EXPECT_FLOAT_EQ(a.vx, ambientVelocity.x * 0.75f);
  EXPECT_FLOAT_EQ(a.x, ambientVelocity.x * 0.75f) << "damped, then moved";
  EXPECT_FLOAT_EQ(a.z, 25.0f + ambientVelocity.z * 0.75f);
}

// Step k draws in ColorRamp(round(k x 100 / ESteps)), at most 99.
TEST_F(ExpansionTest, EveryStepDrawsInTheRampColourOfHowFarItHasGone) {
  struct Case { int16_t steps; std::vector<std::pair<int, int>> spots; };
  const Case cases[] = {
      {300, {{0, 0}, {1, 0}, {2, 1}, {150, 50}, {298, 99}, {299, 99}}},  // 99.67 rounds to 100
      {8, {{0, 0}, {1, 12}, {2, 25}, {3, 38}, {4, 50}, {5, 62}, {6, 75}, {7, 88}}},  // halves to even
  };
  for (const Case& c : cases) {
    Prepare(1, 2, c.steps, 1.0f, 1.0f);  // no star stops; speed halves each step
    run.ambient.clear();                 // only the stars draw
    surface.calls.clear();
    std::vector<std::vector<uint32_t>> colours;
    std::size_t seen = 0;
    pacing.waits = 0;
    pacing.onWait = [&](long) {
      std::vector<uint32_t> lit;
      for (std::size_t i = seen; i < surface.calls.size(); ++i) {
        if (surface.calls[i].colour != 0) lit.push_back(surface.calls[i].colour);
      }
      seen = surface.calls.size();
      colours.push_back(lit);
    };
    ExpandUniverse(run);
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(c.steps));
    for (int k = 0; k < c.steps; ++k) {
      const auto& lit = colours[static_cast<std::size_t>(k)];
      const int want = std::min(99, static_cast<int>(std::nearbyint(k * (100.0 / c.steps))));
      ASSERT_EQ(lit.size(), 10u) << "step " << k << ": every star draws one pixel";
      for (uint32_t colour : lit) ASSERT_EQ(colour, ColorRamp[static_cast<std::size_t>(want)]) << "step " << k;
    }
    for (const auto& [k, index] : c.spots) {
      EXPECT_EQ(colours[static_cast<std::size_t>(k)][0], ColorRamp[static_cast<std::size_t>(index)])
          << c.steps << " steps, step " << k;
    }
    pacing.onWait = nullptr;
  }
}

// An expanding star keeps a trail of STrail points: from the step when it has drawn STrail
// points on, it erases the point it drew STrail steps before, just before it draws.
TEST_F(ExpansionTest, AnExpandingTrailHoldsItsLengthInPoints) {
  Prepare(1, 3, 8, 1.0f, 1.0f);
  run.ambient.clear();
  surface.calls.clear();
  std::vector<std::vector<testing::PixelCall>> steps;
  std::size_t seen = 0;
  pacing.onWait = [&](long) {
    steps.emplace_back(surface.calls.begin() + static_cast<std::ptrdiff_t>(seen), surface.calls.end());
    seen = surface.calls.size();
  };
  ExpandUniverse(run);
  ASSERT_EQ(steps.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    const auto& calls = steps[k];
    ASSERT_EQ(calls.size(), k < 3 ? 10u : 20u) << "step " << k;
    if (k < 3) continue;
    for (std::size_t i = 0; i < 10; ++i) {  // star i: erase, then draw
      const testing::PixelCall& erase = calls[2 * i];
      const testing::PixelCall& drawnThen = steps[k - 3][k - 3 < 3 ? i : 2 * i + 1];
      EXPECT_EQ(erase.colour, 0u) << "step " << k << " star " << i;
      EXPECT_EQ(erase.x, drawnThen.x) << "step " << k << " star " << i;
      EXPECT_EQ(erase.y, drawnThen.y) << "step " << k << " star " << i;
      EXPECT_NE(calls[2 * i + 1].colour, 0u);
    }
  }
}

// A star that stops at step k erases its trail one point a step and joins a galaxy at step
// k + STrail; from then on it ages one frame per step.
TEST_F(ExpansionTest, ALeavingStarJoinsItsGalaxyAfterExactlyItsTrailLength) {
  Prepare(2, 3, 10, 0.25f, 0.0f);  // limit 2: stars may stop from step 2 on
  run.ambient.clear();
  std::vector<float> script(10 * 4 + 2 + 4 * 10, 0.0f);  // velocities, types, steps 0..3
  script.push_back(0.0f);
  script.push_back(0.0f);
  script.push_back(0.0f);
  script.push_back(0.9f);  // step 4: star 3 does not persist (0.9 >= 0.25)
  ScriptedRandom rnd(world.rnd, script);
  rnd.Then(0.0f);
  std::vector<int16_t> phases;
  pacing.onWait = [&](long) { phases.push_back(run.expanding[3].phase); };
  ExpandUniverse(run);
  const std::vector<int16_t> want = {PhaseExpanding, PhaseExpanding, PhaseExpanding,
                                     PhaseExpanding, PhaseLeaving,   PhaseLeaving,
                                     PhaseLeaving,   PhaseInGalaxy,  PhaseInGalaxy,
                                     PhaseInGalaxy};
  EXPECT_EQ(phases, want);
  EXPECT_EQ(run.scene.Stars[3].Age, 2) << "joined at step 7, aged in steps 8 and 9";
  EXPECT_EQ(run.scene.Stars[4].Age, 0) << "placed after the last step";
}

}  // namespace
}  // namespace vortisma
