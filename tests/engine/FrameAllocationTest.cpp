// The per-frame calls must not allocate: the arrays are sized once per run. This file
// counts every allocation of the test program (it replaces the global operator new).
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Comets.h"
#include "engine/EngineUnits.h"
#include "engine/GalaxyFrame.h"
#include "engine/StarPlacement.h"
#include "platform/FrameBuffer.h"
#include "support/EngineWorld.h"
#include "universe/AmbientStars.h"

namespace {
std::atomic<long> allocations{0};
}

// Kept out of line, so that the compiler does not pair the malloc and free inside them
// with the news and deletes of this file.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vortisma {
namespace {

TEST(FrameAllocation, FramesOfStarsCometsAndAmbientStarsAllocateNothing) {
  FrameBuffer surface(320, 240);
  testing::EngineWorld world(surface, 2);
  ToEngineUnits(world.types);
  for (auto& t : world.types) {
    t.NewFreq = 3000;
    t.NovaFreq = 0.3f;
    t.CometFreq = 0.5f;
    t.Radius = 0.5f;
  }
  world.display.PixelSize = 3;
  world.universe.GPCtrl = 1;
  auto scene = std::make_unique<GalaxyScene>();
  scene->Allocate(2, 500, 3);
  for (int g = 0; g < 2; ++g) {
    scene->Galaxies[g].GZ = 2.0f;
    scene->Galaxies[g].SinTilt = std::sin(0.4f);
    scene->Galaxies[g].CosTilt = std::cos(0.4f);
    scene->Galaxies[g].TypeIndex = static_cast<int16_t>(g);
  }
  for (int i = 0; i < 500; ++i) {
    scene->Stars[i].GalaxyIndex = static_cast<int16_t>(i % 2);
    InitStar(world.ctx, static_cast<int16_t>(i % 2), 120.0f, scene->Stars[i]);
  }
  scene->Comets.SelectCometType(0, world.types);
  std::vector<AmbientStar> ambient(200, AmbientStar{0, 0, 3.0f});
  AmbientStep step;
  step.persist = 0.9f;
  step.radius = 3.0f;
  step.ageStep = 0.3f;

  const long before = allocations.load();
  for (int f = 0; f < 100; ++f) {
    AnimateGalaxyFrame(world.ctx, *scene, {0, 5, 0.5f, true, false});
    StepAmbientStars(world.ctx, ambient, step);
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(surface.CountLit(), 0);
}

}  // namespace
}  // namespace vortisma
