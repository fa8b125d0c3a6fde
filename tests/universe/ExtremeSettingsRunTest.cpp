// Long seeded runs of the galaxy frame, the comets and the ambient stars with every setting
// at the lower and at the upper end of its range: nothing may crash, and every index and
// countdown must stay within its range. (Run under -fsanitize=address,undefined and
// -D_GLIBCXX_ASSERTIONS to have every array access checked as well.)
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineUnits.h"
#include "engine/GalaxyFrame.h"
#include "engine/RandomPoints.h"
#include "engine/StarPlacement.h"
#include "platform/FrameBuffer.h"
#include "support/EngineWorld.h"
#include "universe/AmbientStars.h"

namespace vortisma {
namespace {

enum class End { Lower, Upper };

// Every field at one end of its range (setting units); the list fields (hue rule, profile)
// run through all their entries across the 16 types.
GalaxyType TypeAt(End end, int index) {
  const bool hi = end == End::Upper;
  GalaxyType t;
  t.Percent = hi ? 100 : 0;
  t.Radius = hi ? 9999 : 1;
  t.Rotation = hi ? 9999 : 0;
  t.Distance = hi ? 9999 : 0;
  t.NewFreq = hi ? 9999 : 0;
  t.NewFrames = hi ? 999 : 1;
  t.NewExtMult = hi ? 9999 : 1;
  t.NovaFreq = hi ? 9999 : 0;
  t.NovaFrames = hi ? 999 : 1;
  t.NovaExtMult = hi ? 9999 : 1;
  t.CometFreq = hi ? 9999 : 0;
  t.CometStars = hi ? 999 : 1;
  t.CometOrbit = hi ? 9999 : 0;
  t.CometSpeed = hi ? 9999 : 1;
  t.CometSWind = hi ? 9999 : 0;
  t.CometSPersist = hi ? 0.99f : 0.25f;
  t.CometCPersist = hi ? 0.9999f : 0.25f;
  t.RadiusExp = hi ? 99.9f : 0.0f;
  t.HeightExp = hi ? 99.9f : 0.0f;
  t.GHW_Ratio = hi ? 99.9f : 0.0f;
  t.AngleTilt = hi ? 360.0f : 0.0f;
  t.AngleTInc = hi ? 360.0f : 0.0f;
  t.ColorMult = hi ? 9999 : 1;
  t.HWheelInc = hi ? 360.0f : 0.0f;
  // As 5 and 7 share no factor, no two of the 16 types get the same pair of hue rule and profile.
  t.ColorComp = static_cast<int16_t>(index % 5);
  t.HueStart = hi ? 359 : 0;
  t.Profile = static_cast<int16_t>(index % 7);
  return t;
}

struct Extremes {
  End types, universe, display;
  int frames;
};

std::string Name(const Extremes& e) {
  auto n = [](End x) { return x == End::Upper ? std::string("upper") : std::string("lower"); };
  return "types " + n(e.types) + ", universe " + n(e.universe) + ", display " + n(e.display);
}

// Sets up one case, runs its frames and checks the state they leave. The order matters: types are
// converted before anything reads them, the scene is allocated before it is filled, and galaxies
// get their type and hue before InitStar takes both. A failing ASSERT leaves only this function,
// so later cases still run.
void RunAt(const Extremes& e) {
  SCOPED_TRACE(Name(e));
  FrameBuffer surface(160, 120);
  testing::EngineWorld world(surface, 99);
  for (int k = 0; k < kGalaxyTypeCount; ++k) world.types[k] = TypeAt(e.types, k);
  ToEngineUnits(world.types);

  const bool hi = e.universe == End::Upper;
  UniverseSettings& u = world.universe;
  u.Stars = hi ? 9999 : 10;
  u.Galaxy = hi ? 999 : 1;
  // 32000 / 9999 truncates to 3, so stars times trail length is 29,997 and stays under 32000.
  u.STrail = static_cast<int16_t>(hi ? 32000 / 9999 : 1);
  u.NewFreq = hi ? 9999 : 0;
  u.NewPctStEx = hi ? 1.0f : 0.0f;
  u.GPCtrl = hi ? 999 : 1;
  u.GCCtrl = hi ? 999 : 0;
  u.Symetry = hi ? 1.0f : 0.0f;
  u.HWRatio = hi ? 99.9f : 0.0f;
  u.Profile = hi ? 6 : 0;
  u.AmStar = hi ? 999 : 1;
  u.AmPers = hi ? 1.0f : 0.25f;
  u.AmCAge = hi ? 10.0f : 0.0f;
  const float expand = hi ? 9.999f : 0.001f;
  world.display.PixelSize = e.display == End::Upper ? 9 : 1;
  world.display.FocalLength = e.display == End::Upper ? 9999.0f : 0.01f;
  // Both scales derive from FocalLength and must be worked out again once it changes; at 9999 and
  // a centre of 80, ProjScaleX is 799,920.
  world.view.ProjScaleX = world.display.FocalLength * world.view.CenterX;
  world.view.ProjScaleY = world.display.FocalLength * world.view.CenterY;

  auto scene = std::make_unique<GalaxyScene>();
  scene->Allocate(u.Galaxy, u.Stars, u.STrail);
  std::vector<Point3> worldPos(u.Galaxy);
  for (int g = 0; g < u.Galaxy; ++g) {
    GalaxyState& gs = scene->Galaxies[g];
    gs.TypeIndex = static_cast<int16_t>(g % kGalaxyTypeCount);
    worldPos[g] = UniversePoint(world.rnd, world.view.AspectRatio, u, expand * 50.0f);
    worldPos[g].z += 25.0f;
    gs.Tilt = world.types[gs.TypeIndex].AngleTilt;
    gs.Hue = world.types[gs.TypeIndex].HueStart;
  }
  for (int i = 0; i < u.Stars; ++i) {
    StarState& s = scene->Stars[i];
    // Next() stays below 1, so truncating the product gives 0 to u.Galaxy - 1, a valid index
    // without a clamp.
    s.GalaxyIndex = static_cast<int16_t>(world.rnd.Next() * u.Galaxy);
    InitStar(world.ctx, scene->Galaxies[s.GalaxyIndex].TypeIndex,
             scene->Galaxies[s.GalaxyIndex].Hue, s);
  }
  std::vector<AmbientStar> ambient(u.AmStar);
  for (auto& a : ambient) {
    // At the upper end the radius is about 50, more than the offset of 25, so some stars can start
    // behind the eye.
    const Point3 p = BallPoint(world.rnd, expand * 5.0f);
    a.x = p.x;
    a.y = p.y;
    a.z = p.z + 25.0f;
  }

  const int segments = u.GPCtrl + u.GCCtrl;
  Point3 camera;
  for (int f = 0; f < e.frames; ++f) {
    // A tour of sorts: every segment of every galaxy in turn, with a visit and a fly-past.
    const int visit = f / 7;
    FrameControl control;
    control.CurrentGalaxy = static_cast<int16_t>(visit % u.Galaxy);
    // Ranges over 1 to segments + 1, one past the last segment; with a single segment it
    // alternates between 1 and 2. The fraction below goes from 0 to 1 within the seven frames of a
    // visit.
    control.ControlPoint = static_cast<int16_t>(1 + (f * 3) % (segments + 1));
    control.SegmentFraction = (f % 7) / 6.0f;
    // Visits 4, 9, 14 and so on are fly-pasts, and visits 10, 21 and so on set SingleGalaxy; both
    // first coincide at visit 54, which only the 3000-frame runs reach.
    control.Visiting = visit % 5 != 4;
    control.SingleGalaxy = visit % 11 == 10;
    // Frame 0 enters here too, so a comet type is chosen before the first AnimateGalaxyFrame. The
    // slots are emptied so that no countdown from the previous galaxy carries over.
    if (f % 7 == 0) {
      scene->Comets.SelectCometType(scene->Galaxies[control.CurrentGalaxy].TypeIndex, world.types);
      scene->Comets.Slots = {};
    }
    const Point3 target = worldPos[control.CurrentGalaxy];
    // The camera covers a fifth of the remaining way each frame, so a visit's seven frames leave
    // 0.8^7, about 21 %, of the distance.
    const Point3 step{(target.x - camera.x) * 0.2f, (target.y - camera.y) * 0.2f,
                      (target.z - camera.z) * 0.2f};
    camera = {camera.x + step.x, camera.y + step.y, camera.z + step.z};
    for (int g = 0; g < u.Galaxy; ++g) {
      GalaxyState& gs = scene->Galaxies[g];
      const GalaxyType& t = world.types[gs.TypeIndex];
      gs.GX = worldPos[g].x - camera.x;
      gs.GY = worldPos[g].y - camera.y;
      gs.GZ = worldPos[g].z - camera.z;
      gs.Tilt += t.AngleTInc;
      gs.SinTilt = std::sin(gs.Tilt);
      gs.CosTilt = std::cos(gs.Tilt);
      gs.Hue += t.HWheelInc;
      // One subtraction is enough while the step is at most 360: 359 + 360 = 719 becomes 359.
      if (gs.Hue > 360) gs.Hue -= 360;
    }
    AnimateGalaxyFrame(world.ctx, *scene, control);

    AmbientStep ambientStep;
    ambientStep.dx = -step.x;
    ambientStep.dy = -step.y;
    ambientStep.dz = -step.z;
    ambientStep.zOffset = 25.0f;
    ambientStep.shell = u.Symetry;
    ambientStep.persist = u.AmPers;
    ambientStep.ageStep = u.AmCAge;
    ambientStep.radius = expand;
    ambientStep.speed = expand;
    ambientStep.mode = static_cast<int16_t>(f % 2);
    StepAmbientStars(world.ctx, ambient, ambientStep);

    ASSERT_GE(scene->TrailSlot, 0);
    ASSERT_LT(scene->TrailSlot, scene->Trails.Length);
  }

  for (const auto& s : scene->Stars) {
    ASSERT_GE(s.GalaxyIndex, 0);
    ASSERT_LT(s.GalaxyIndex, u.Galaxy);
    ASSERT_GE(s.RebirthLeft, 0);
    // The countdown may exceed the trail length by one: at most 4 for trails of 3, and 2 for
    // trails of 1.
    ASSERT_LE(s.RebirthLeft, u.STrail + 1);
    ASSERT_GE(s.FlareLeft, 0);
    ASSERT_LE(s.FlareLeft, 999);
    ASSERT_GE(s.NovaLeft, 0);
    ASSERT_LE(s.NovaLeft, 999);
    ASSERT_LE(s.Color, 0xFFFFFFu);
    ASSERT_GE(s.Age, 0);
  }
  const CometState& comets = scene->Comets;
  ASSERT_LE(comets.CometSlotCount, 50);
  int live = 0, alive = 0;
  for (const auto& slot : comets.Slots) {
    ASSERT_GE(slot.Live, 0);
    ASSERT_LE(slot.Live, 999);
    live += slot.Live;
  }
  for (const auto& p : comets.Particles) {
    alive += p.Alive;
    ASSERT_GE(p.Age, 0);
  }
  // The limit is on the sum: each slot alone may reach 999, but together their live counts must
  // fit the particle pool.
  EXPECT_LE(live, kCometParticles);
  for (const auto& a : ambient) ASSERT_GE(a.age, 0.0f);
}

TEST(ExtremeSettings, LongRunsStayWithinTheirRanges) {
  // With 9999 stars, 150 frames already make about 1.5 million star steps, against 30,000 for 10
  // stars over 3000 frames. 150 frames still hold 22 visits, the last one cut short, so fly-pasts
  // and SingleGalaxy visits occur in every case.
  const Extremes cases[] = {
      {End::Lower, End::Lower, End::Lower, 3000},
      {End::Lower, End::Upper, End::Upper, 150},
      {End::Upper, End::Lower, End::Lower, 3000},
      {End::Upper, End::Upper, End::Upper, 150},
      {End::Upper, End::Upper, End::Lower, 150},
  };
  for (const auto& c : cases) RunAt(c);
}

}  // namespace
}  // namespace vortisma
