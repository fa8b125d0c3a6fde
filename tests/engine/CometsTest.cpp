/*
 * Runs the comet animation frame by frame on a recorded picture and checks how comets start, emit,
 * age and die out. The fixture sets up one galaxy type whose comets start readily and never stop
 * by chance, then selects it; the tests change single settings afterwards without selecting it
 * again. The slots' counters are checked against the particles' own flags and the pixels left in
 * the picture.
 */
#include "engine/Comets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/LookupTables.h"
#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"

namespace vortisma {
namespace {

using testing::EngineWorld;
using testing::RecordingSurface;

constexpr int16_t kType = 3;

class CometsTest : public ::testing::Test {
 protected:
  CometsTest() : surface(200, 200), world(surface, 4), comets(std::make_unique<CometState>()) {
    GalaxyType& t = world.types[kType];
    t.Radius = 1.0f;  // engine units from here on
    t.RadiusExp = 1.0f;
    t.HeightExp = 2.0f;
    t.GHW_Ratio = 0.5f;
    t.Profile = 0;
    t.CometStars = 10;
    t.CometFreq = 1.5f;  // beyond any setting: a comet starts whenever the chosen slot is free
    t.CometOrbit = 0.001f;
    t.CometSpeed = 0.01f;
    t.CometSWind = 0.0f;
    t.CometSPersist = 0.9f;
    t.CometCPersist = 2.0f;  // never stops by chance
    world.universe.GPCtrl = 1;
    comets->SelectCometType(kType, world.types);
  }

  GalaxyType& Type() { return world.types[kType]; }

  // One frame for a galaxy at depth 3, tilted a little.
  void Frame(int16_t controlPoint) { AnimateComets(world.ctx, *comets, 0.3f, 0.0f, 0.0f, 3.0f, controlPoint); }

  // Counts slots that still have particles, while ActiveSlots counts those still emitting. A
  // stopped comet is live but not active until its last particle is gone.
  int LiveSlots() const {
    int n = 0;
    for (const auto& s : comets->Slots) n += s.Live > 0;
    return n;
  }
  int ActiveSlots() const {
    int n = 0;
    for (const auto& s : comets->Slots) n += s.Active;
    return n;
  }
  int AliveParticles() const {
    int n = 0;
    for (const auto& p : comets->Particles) n += p.Alive;
    return n;
  }

  // The world is built on the surface, so the surface has to be declared first: members are
  // initialised in this order.
  RecordingSurface surface;
  EngineWorld world;
  std::unique_ptr<CometState> comets;
};

TEST(CometSlotCount, AsManyAsTwoThousandParticlesAllowAtMostFifty) {
  // The quotient is cut, not rounded: 2000 / 41 = 48.8 gives 48. From 40 stars down the limit of
  // 50 holds, and 0 stars gives 50 too instead of a division by zero.
  const std::pair<int16_t, int16_t> cases[] = {{999, 2}, {500, 4}, {50, 40}, {41, 48},
                                               {40, 50}, {1, 50},  {0, 50}};
  for (const auto& [stars, slots] : cases) EXPECT_EQ(CometSlotCountFor(stars), slots) << stars;
}

TEST_F(CometsTest, NoCometStartsWithoutFrequencyOrOnTheApproach) {
  struct Case { float freq; int16_t controlPoint; };
  const Case cases[] = {{0.0f, 5}, {1.5f, 2}, {1.5f, 1}};  // GPCtrl + 1 = 2 is still the approach
  for (const auto& c : cases) {
    Type().CometFreq = c.freq;
    for (int f = 0; f < 200; ++f) Frame(c.controlPoint);
    EXPECT_EQ(LiveSlots(), 0) << c.freq << " " << c.controlPoint;
    EXPECT_EQ(AliveParticles(), 0);
    EXPECT_EQ(surface.LitCalls(), 0);
  }
}

TEST_F(CometsTest, ACometStartsInAFreeSlotWithAllItsParticles) {
  Frame(3);
  ASSERT_EQ(LiveSlots(), 1);
  int k = 0;
  while (comets->Slots[k].Live == 0) ++k;
  EXPECT_TRUE(comets->Slots[k].Active);
  EXPECT_EQ(comets->Slots[k].Live, 10);
  for (int i = 0; i < kCometParticles; ++i) {
    // Slot k owns ten particles in a row: for k = 2 exactly 20 to 29 are alive.
    EXPECT_EQ(comets->Particles[i].Alive, i / 10 == k) << i;
  }
  // at most one start per frame, and no slot beyond the count is used
  for (int f = 2; f <= 30; ++f) {
    Frame(3);
    ASSERT_LE(ActiveSlots(), f);
  }
  // A frame whose chosen slot is taken starts nothing, so the count lags behind the frames: with
  // 50 slots about 50 x (1 - 0.98^30), or 23, are expected after 30.
  EXPECT_GT(ActiveSlots(), 10);
  for (int s = comets->CometSlotCount; s < kCometSlots; ++s) EXPECT_EQ(comets->Slots[s].Live, 0);
}

TEST_F(CometsTest, OnTheApproachEmittingStopsAndTheParticlesDieOut) {
  for (int f = 0; f < 40; ++f) Frame(3);
  ASSERT_GT(ActiveSlots(), 0);
  ASSERT_GT(surface.picture.CountLit(), 0);
  Frame(2);
  EXPECT_EQ(ActiveSlots(), 0);
  EXPECT_GT(AliveParticles(), 0);  // they fade over the following frames
  // With a survival chance of 0.9 per frame, a particle lasts 400 frames with a chance of about
  // 5e-19, so none is left whatever the random numbers.
  for (int f = 0; f < 400; ++f) Frame(2);
  EXPECT_EQ(LiveSlots(), 0);
  EXPECT_EQ(AliveParticles(), 0);
  EXPECT_EQ(surface.picture.CountLit(), 0);  // every particle erased its last point
}

TEST_F(CometsTest, ActiveCometsReEmitWhatExpires) {
  for (int f = 0; f < 200; ++f) Frame(3);
  // while active, a slot never loses a particle
  for (const auto& s : comets->Slots) {
    if (s.Active) {
      EXPECT_EQ(s.Live, 10);
    }
  }
  // No comet stops by chance here, so each live slot is also active and full.
  EXPECT_EQ(AliveParticles(), 10 * LiveSlots());
}

TEST_F(CometsTest, ParticlesWalkTheRampTwoEntriesPerFrameAndTheirAgeNeverWraps) {
  Type().CometSPersist = 2.0f;  // every particle survives
  Type().CometSpeed = 0.0001f;  // and stays in view
  Frame(3);
  Type().CometFreq = 0.0f;  // only the first comet
  int first = 0;
  while (!comets->Particles[first].Alive) ++first;
  for (int f = 2; f <= 60; ++f) {
    surface.calls.clear();
    Frame(3);
    const CometParticle& p = comets->Particles[first];
    ASSERT_GT(p.Z, 0.001f);
    // A particle is drawn with the age it had before the frame, then ages by 2: frame 2 shows
    // entry 2, frame 50 entry 98, and from frame 51 on the last entry, 99, stays.
    const uint32_t expected = ColorRamp[std::min(2 * (f - 1), 99)];
    EXPECT_EQ(surface.picture.PixelAt(p.ScreenX, p.ScreenY), expected) << "frame " << f;
    EXPECT_EQ(p.Age, 2 * f);
  }
  // The first frame brings the age to 32767, the largest 16-bit value; the second must hold it
  // there, as a wrap to a negative age would point before the start of the ramp.
  for (auto& p : comets->Particles) p.Age = p.Alive ? 32765 : 0;
  Frame(3);
  Frame(3);
  EXPECT_EQ(comets->Particles[first].Age, 32767);
  const CometParticle& p = comets->Particles[first];
  EXPECT_EQ(surface.picture.PixelAt(p.ScreenX, p.ScreenY), ColorRamp[99]);
}

TEST_F(CometsTest, SolarWindPushesParticlesAwayFromTheGalaxyCentre) {
  Type().CometSpeed = 1e-6f;
  Type().CometSWind = 0.01f;
  Frame(3);
  int checked = 0;
  for (const auto& p : comets->Particles) {
    if (!p.Alive) continue;
    const double ox = p.X, oy = p.Y, oz = p.Z - 3.0;  // from the centre (0, 0, 3)
    const double v = std::sqrt(p.VX * p.VX + p.VY * p.VY + p.VZ * p.VZ);
    const double o = std::sqrt(ox * ox + oy * oy + oz * oz);
    EXPECT_NEAR(v, 0.01, 1e-5);
    // The dot product over both lengths is the cosine of the angle between them; 0.999 allows
    // about 2.6 degrees for the particle's own tiny speed.
    EXPECT_GT((p.VX * ox + p.VY * oy + p.VZ * oz) / (v * o), 0.999);
    ++checked;
  }
  EXPECT_EQ(checked, 10);
}

TEST_F(CometsTest, AStaleSlotCountNeverReachesBeyondTheParticles) {
  Type().CometStars = 999;
  // Fifty slots of 999 would need 49950 particles; only two such slots, 1998 particles, fit into
  // 2000.
  comets->CometSlotCount = 50;  // as if the type had changed without a recount
  for (int f = 0; f < 300; ++f) Frame(3);
  EXPECT_LE(LiveSlots(), 2);
  EXPECT_LE(AliveParticles(), 2 * 999);
}

}  // namespace
}  // namespace vortisma
