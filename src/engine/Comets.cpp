/*
 * Runs one frame of comets with a runner built for that call; what must outlast the frame lives in
 * CometState. A start attempt comes first, then each slot in use that has live particles moves its
 * nucleus and steps them. The nucleus itself is not plotted: its position and wind factor are
 * scratch values, so PlaceNucleus has to run for a slot before Emit does. A comet ends gradually,
 * since an inactive slot stops re-emitting and is free once its last particle expires.
 */
#include "engine/Comets.h"

#include <algorithm>
#include <cmath>

#include "engine/LookupTables.h"
#include "engine/Plotter.h"
#include "engine/RandomPoints.h"
#include "engine/StarPlacement.h"

namespace vortisma {

namespace {

constexpr float kTurn = 6.2831855f;  // 2 pi as a single
constexpr int16_t kAgeLimit = INT16_MAX;

class CometRunner {
 public:
  CometRunner(EngineContext& ctx, CometState& comets, float tilt, float GX, float GY, float GZ,
              int16_t controlPoint)
      : ctx_(ctx), comets_(comets), type_(ctx.galaxyTypes[static_cast<std::size_t>(comets.CometTypeIndex)]),
        plot_(ctx.view, ctx.display), S_(std::sin(tilt)), C_(std::cos(tilt)), GX_(GX), GY_(GY),
        GZ_(GZ), approaching_(controlPoint <= ctx.universe.GPCtrl + 1),
        // Never more slots than the type's particles fit into, whatever the count says.
        slotCount_(std::clamp<int>(comets.CometSlotCount, 0, CometSlotCountFor(type_.CometStars))),
        perSlot_(std::max<int>(type_.CometStars, 0)) {}

  void Run() {
    MaybeStartComet();
    for (int k = 0; k < slotCount_; ++k) {
      CometSlot& slot = comets_.Slots[static_cast<std::size_t>(k)];
      if (slot.Live > 0) StepSlot(k, slot);
      const bool stop = ctx_.rnd.Next() > type_.CometCPersist;  // drawn for every slot
      if (stop || approaching_) slot.Active = false;
    }
  }

 private:
  void MaybeStartComet() {
    Random& rnd = ctx_.rnd;
    // Both numbers are drawn before any return, so a failed attempt still uses two. With 40 slots,
    // 0.5 picks slot 20.
    const int k = static_cast<int>(rnd.Next() * static_cast<float>(slotCount_));
    const bool wanted = rnd.Next() < type_.CometFreq;
    if (k >= slotCount_) return;  // no slot in use
    CometSlot& slot = comets_.Slots[static_cast<std::size_t>(k)];
    // An inactive slot can still have particles dying out, so Live must also be 0 before its range
    // is reused.
    if (!wanted || slot.Active || approaching_ || slot.Live != 0) return;
    slot.Active = true;
    slot.Live = static_cast<int16_t>(perSlot_);
    const OrbitPlace place = PlaceGalaxyStar(ctx_, comets_.CometTypeIndex);
    slot.Orbit = place.r;
    slot.Height = place.h;
    slot.Angle = rnd.Next() * kTurn;
    // Orbit times step is the same at every radius, so a nucleus at radius 2 turns half as fast as
    // one at radius 1.
    slot.AngularStep = 1.0f / slot.Orbit * kTurn * type_.CometOrbit;
    PlaceNucleus(slot);
    for (int i = 0; i < perSlot_; ++i) {
      CometParticle& p = Particle(k, i);
      p.Alive = true;
      Emit(p);
    }
  }

  void StepSlot(int k, CometSlot& slot) {
    slot.Angle += slot.AngularStep;
    PlaceNucleus(slot);
    for (int i = 0; i < perSlot_; ++i) {
      CometParticle& p = Particle(k, i);
      if (!p.Alive) continue;
      // Blacken the old dot before ScreenX and ScreenY are overwritten; this also clears particles
      // that expire or come too near.
      plot_.PlotStar(p.ScreenX, p.ScreenY, 0);
      if (ctx_.rnd.Next() < type_.CometSPersist) {
        p.X += p.VX;
        p.Y += p.VY;
        p.Z += p.VZ;
        if (p.Z > kNearestDepth) {
          const ScreenPoint s = plot_.View().Project(p.X, p.Y, p.Z);
          p.ScreenX = s.x;
          p.ScreenY = s.y;
          // Age indexes the ramp directly: 0, 2, 4 up to 98, then entry 99 from the 51st drawn
          // frame on.
          plot_.PlotStar(p.ScreenX, p.ScreenY, ColorRamp[std::min<int16_t>(p.Age, 99)]);
          p.Age = p.Age <= kAgeLimit - 2 ? static_cast<int16_t>(p.Age + 2) : kAgeLimit;
        }
      } else if (slot.Active) {
        Emit(p);  // drawn from the next frame on
      } else {
        p.Alive = false;
        --slot.Live;
      }
    }
  }

  CometParticle& Particle(int k, int i) {
    return comets_.Particles[static_cast<std::size_t>(k * perSlot_ + i)];
  }

  // The nucleus by the star-position rule, and the solar-wind factor that turns its offset
  // from the galaxy centre into a push of length CometSWind. A nucleus at the centre has no
  // direction: the factor keeps its last value.
  void PlaceNucleus(const CometSlot& slot) {
    const float m = slot.Orbit * std::sin(slot.Angle);
    NX_ = GX_ + slot.Orbit * std::cos(slot.Angle);
    NY_ = m * S_ + GY_ - slot.Height * C_;
    NZ_ = m * C_ + GZ_ + slot.Height * S_;
    // The tilt only rotates the offset, so the distance depends on Orbit and Height alone: 3 and 4
    // give 5, and a CometSWind of 0.1 then gives a factor of 0.02.
    const double dx = NX_ - GX_, dy = NY_ - GY_, dz = NZ_ - GZ_;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (distance > 0.0) wind_ = static_cast<float>(type_.CometSWind / distance);
  }

  void Emit(CometParticle& p) {
    p.Age = 0;
    const Point3 v = SpherePoint(ctx_.rnd, ctx_.view.AspectRatio, type_.CometSpeed);
    p.VX = v.x;
    p.VY = v.y;
    p.VZ = v.z;
    if (type_.CometSWind > 0.0f) {
      p.VX += (NX_ - GX_) * wind_;
      p.VY += (NY_ - GY_) * wind_;
      p.VZ += (NZ_ - GZ_) * wind_;
    }
    p.X = NX_ + p.VX;
    p.Y = NY_ + p.VY;
    p.Z = NZ_ + p.VZ;
  }

  EngineContext& ctx_;
  CometState& comets_;
  // Must stay declared before slotCount_ and perSlot_, whose initialisers read it.
  const GalaxyType& type_;
  const Plotter plot_;
  const float S_, C_;
  const float GX_, GY_, GZ_;
  const bool approaching_;  // the tour is at or before the galaxy's first core point
  const int slotCount_;
  const int perSlot_;
  float NX_ = 0, NY_ = 0, NZ_ = 0;
  float wind_ = 0;
};

}  // namespace

void AnimateComets(EngineContext& ctx, CometState& comets, float tilt, float GX, float GY,
                   float GZ, int16_t controlPoint) {
  // Checked before the runner is built, because its constructor uses the index to bind type_.
  if (comets.CometTypeIndex < 0 || comets.CometTypeIndex >= kGalaxyTypeCount) return;
  CometRunner(ctx, comets, tilt, GX, GY, GZ, controlPoint).Run();
}

}  // namespace vortisma
