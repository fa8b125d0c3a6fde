#include "engine/GalaxyFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/Comets.h"
#include "engine/Flare.h"
#include "engine/LookupTables.h"
#include "engine/Nova.h"
#include "engine/Plotter.h"
#include "engine/StarPlacement.h"
#include "engine/StarPosition.h"
#include "platform/PixelBatch.h"

namespace vortisma {

namespace {

constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 16777215;

const GalaxyType& TypeOf(const EngineContext& ctx, const GalaxyState& g) {
  return ctx.galaxyTypes[static_cast<std::size_t>(g.TypeIndex)];
}

// Int(Rnd x count): 0 .. count - 1.
int RandomIndex(Random& rnd, int count) {
  const int i = static_cast<int>(rnd.Next() * static_cast<float>(count));
  return std::min(i, count - 1);
}

// The frame's new-star rate: picks per 100 frames, blended between the universe's rate and
// the galaxies' while the camera leaves one galaxy and approaches the next.
int16_t NewStarRate(const EngineContext& ctx, const std::vector<GalaxyState>& galaxies,
                    const FrameControl& control, int16_t current, float ease) {
  const int16_t U = ctx.universe.NewFreq;
  const int16_t gpCtrl = ctx.universe.GPCtrl;
  if (control.ControlPoint == 1 && current > 0) {
    const int Np = TypeOf(ctx, galaxies[current - 1]).NewFreq;
    return static_cast<int16_t>(std::nearbyint(U + ease * static_cast<float>(Np - U)));
  }
  if (control.ControlPoint <= gpCtrl || !control.Visiting) return U;
  const int16_t Nc = TypeOf(ctx, galaxies[current]).NewFreq;
  if (control.ControlPoint - gpCtrl == 1) {
    return static_cast<int16_t>(std::nearbyint(U + (1.0f - ease) * static_cast<float>(Nc - U)));
  }
  return Nc;
}

// The nova's ramp colour: how far it has run, 0..99, in 32-bit arithmetic for any length.
uint32_t NovaColour(int16_t length, int16_t left) {
  if (length <= 0) return ColorRamp[0];
  // std::rint: ties to even like std::nearbyint, without its library call (once per nova
  // per frame).
  const double k = std::rint((static_cast<int32_t>(length) - left) * 100.0 / length);
  return ColorRamp[static_cast<std::size_t>(std::clamp(k, 0.0, 99.0))];
}

class FrameRunner {
 public:
  FrameRunner(EngineContext& ctx, GalaxyScene& scene, const FrameControl& control)
      : ctx_(ctx), scene_(scene), control_(control), plot_(ctx.view, ctx.display),
        galaxyCount_(static_cast<int>(scene.Galaxies.size())),
        trail_(scene.Trails.Length),
        current_(static_cast<int16_t>(std::clamp<int>(control.CurrentGalaxy, 0, galaxyCount_ - 1))),
        ease_(static_cast<float>((1.0 + std::cos(3.141592653589793 * control.SegmentFraction)) / 2.0)) {}

  void Run() {
    StarState* const stars = scene_.Stars.data();
    int32_t* const trailX = scene_.Trails.TrailX.data();
    int32_t* const trailY = scene_.Trails.TrailY.data();
    const int starCount = static_cast<int>(
        std::min(scene_.Stars.size(), scene_.Trails.TrailX.size() / static_cast<std::size_t>(trail_)));
    const int16_t rate = NewStarRate(ctx_, scene_.Galaxies, control_, current_, ease_);

    for (int i = 0; i < starCount; ++i) {
      StarState& star = stars[i];
      const std::size_t slot = static_cast<std::size_t>(i) * trail_ + scene_.TrailSlot;
      if (star.Age < INT32_MAX) ++star.Age;
      Erase(star, trailX[slot], trailY[slot]);
      if (star.RebirthLeft > 0) {
        if (--star.RebirthLeft == 0) Reborn(star);
      } else if (star.NovaLeft > 0) {
        StepNova(star);
      } else {
        StepLiving(star, trailX[slot], trailY[slot]);
      }
    }

    if (control_.Visiting) {
      const GalaxyState& v = scene_.Galaxies[control_.SingleGalaxy ? 0 : current_];
      AnimateComets(ctx_, scene_.Comets, v.Tilt, v.GX, v.GY, v.GZ, control_.ControlPoint);
    }
    scene_.TrailSlot = (scene_.TrailSlot + 1) % trail_;
    PickStarsToDie(rate, starCount);
  }

 private:
  // Removes what the previous frame drew for this star: its flare, its nova, or the oldest
  // point of its trail.
  void Erase(StarState& star, int32_t oldX, int32_t oldY) const {
    if (star.FlareLeft > 0) {
      if (star.FlareDepth > 0.0f) {
        DrawFlare(plot_, star.FlareX, star.FlareY, star.FlareDepth, star.FlareLeft,
                  star.EffectLength, star.EffectScale, kBlack);
      }
      --star.FlareLeft;
    } else if (star.NovaLeft > 0) {
      if (star.NovaZ > 0.0f) {
        DrawNova(plot_, star.NovaX, star.NovaY, star.NovaZ, star.NovaLeft, kBlack,
                 star.EffectLength, star.EffectScale);
      }
    } else {
      plot_.PlotStar(oldX, oldY, kBlack);
    }
  }

  const GalaxyState& GalaxyOf(const StarState& star) const {
    return scene_.Galaxies[static_cast<std::size_t>(star.GalaxyIndex)];
  }

  // Draws the white flare of a new star where it stands, without turning it.
  void StartFlare(StarState& star, const GalaxyState& g) {
    const GalaxyType& t = TypeOf(ctx_, g);
    star.FlareLeft = star.EffectLength = t.NewFrames;
    star.EffectScale = t.NewExtMult;
    const StarDepth d = StarDepthOf(star.Orbit, star.Angle, star.Height, g);
    if (d.Z > kNearestDepth) DrawFlareAt(star, g, d);
  }

  // Sets where the flare is drawn and draws it in white.
  void DrawFlareAt(StarState& star, const GalaxyState& g, const StarDepth& d) {
    const ScreenPoint p =
        plot_.View().Project(StarX(star.Orbit, star.Angle, g), StarY(d, star.Height, g), d.Z);
    star.FlareX = p.x;
    star.FlareY = p.y;
    star.FlareDepth = d.Z;
    DrawFlare(plot_, star.FlareX, star.FlareY, star.FlareDepth, star.FlareLeft,
              star.EffectLength, star.EffectScale, kWhite);
  }

  // The end of dying: a galaxy is chosen, the star is placed anew in it and shows up as a
  // nova or as a flaring new star.
  void Reborn(StarState& star) {
    Random& rnd = ctx_.rnd;
    if (control_.Visiting) {
      if (control_.ControlPoint == 1 && current_ > 0) {
        star.GalaxyIndex = rnd.Next() < ease_ ? current_ - 1 : current_;
      } else if (rnd.Next() < ctx_.universe.NewPctStEx) {
        star.GalaxyIndex = current_;
      } else {
        star.GalaxyIndex = static_cast<int16_t>(RandomIndex(rnd, galaxyCount_));
      }
    } else {
      star.GalaxyIndex = static_cast<int16_t>(RandomIndex(rnd, galaxyCount_));
    }
    const GalaxyState& g = GalaxyOf(star);
    const GalaxyType& t = TypeOf(ctx_, g);
    InitStar(ctx_, g.TypeIndex, g.Hue, star);

    if (rnd.Next() < t.NovaFreq) {
      star.NovaLeft = star.EffectLength = t.NovaFrames;
      star.EffectScale = t.NovaExtMult;
    } else {
      star.FlareLeft = star.EffectLength = t.NewFrames;
      star.EffectScale = t.NewExtMult;
    }
    const StarDepth d = StarDepthOf(star.Orbit, star.Angle, star.Height, g);
    if (!(d.Z > kNearestDepth)) return;
    if (star.NovaLeft < 1) {
      DrawFlareAt(star, g, d);
    } else {
      star.NovaX = StarX(star.Orbit, star.Angle, g);
      star.NovaY = StarY(d, star.Height, g);
      star.NovaZ = d.Z;
      DrawNova(plot_, star.NovaX, star.NovaY, star.NovaZ, star.NovaLeft, kWhite,
               star.EffectLength, star.EffectScale);
    }
  }

  // A nova turns and bursts, cooling through the ramp; when it is over the star is reborn in
  // its galaxy as a new star.
  void StepNova(StarState& star) {
    const GalaxyState& g = GalaxyOf(star);
    if (--star.NovaLeft > 0) {
      star.Angle += star.AngularStep;
      const StarDepth d = StarDepthOf(star.Orbit, star.Angle, star.Height, g);
      star.NovaZ = d.Z;
      if (d.Z > kNearestDepth) {
        star.NovaX = StarX(star.Orbit, star.Angle, g);
        star.NovaY = StarY(d, star.Height, g);
        DrawNova(plot_, star.NovaX, star.NovaY, star.NovaZ, star.NovaLeft,
                 NovaColour(star.EffectLength, star.NovaLeft), star.EffectLength,
                 star.EffectScale);
      }
      return;
    }
    InitStar(ctx_, g.TypeIndex, g.Hue, star);
    StartFlare(star, g);
  }

  // A living star turns and plots its colour into this frame's trail entry; a flaring one
  // draws its flare instead.
  void StepLiving(StarState& star, int32_t& trailX, int32_t& trailY) {
    const GalaxyState& g = GalaxyOf(star);
    star.Angle += star.AngularStep;
    const StarDepth d = StarDepthOf(star.Orbit, star.Angle, star.Height, g);
    if (!(d.Z > kNearestDepth)) return;  // behind the eye: the trail entry stays
    if (star.FlareLeft < 1) {
      const ScreenPoint p =
          plot_.View().Project(StarX(star.Orbit, star.Angle, g), StarY(d, star.Height, g), d.Z);
      trailX = p.x;
      trailY = p.y;
      plot_.PlotStar(p.x, p.y, star.Color);
    } else {
      DrawFlareAt(star, g, d);
    }
  }

  // h picks per 100 frames on average; a pick of a star that is too young or already in a
  // countdown is lost.
  void PickStarsToDie(int16_t rate, int starCount) {
    Random& rnd = ctx_.rnd;
    int count = rate >= 0 ? rate / 100 : 0;
    if (rnd.Next() * 100.0f < static_cast<float>(rate % 100)) ++count;
    if (starCount <= 0) return;
    for (int k = 0; k < count; ++k) {
      StarState& s = scene_.Stars[static_cast<std::size_t>(RandomIndex(rnd, starCount))];
      if (s.Age > trail_ && s.RebirthLeft == 0 && s.FlareLeft == 0 && s.NovaLeft == 0) {
        s.RebirthLeft = static_cast<int16_t>(trail_ + 1);
      }
    }
  }

  EngineContext& ctx_;
  GalaxyScene& scene_;
  const FrameControl& control_;
  const Plotter plot_;
  const int galaxyCount_;
  const int32_t trail_;
  const int16_t current_;
  const float ease_;
};

}  // namespace

void AnimateGalaxyFrame(EngineContext& ctx, GalaxyScene& scene, const FrameControl& control) {
  if (scene.Galaxies.empty() || scene.Trails.Length < 1) return;
  if (scene.TrailSlot < 0 || scene.TrailSlot >= scene.Trails.Length) scene.TrailSlot = 0;
  // Each star's erase and plot land on pixels of the frame that are rarely in the cache:
  // the writes are done together, row by row, when the frame's stars have moved.
  const PixelBatch batch(ctx.view.DrawDC);
  FrameRunner(ctx, scene, control).Run();
}

}  // namespace vortisma
