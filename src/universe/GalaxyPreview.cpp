/*
 * Draws single galaxies for previews, in two ways. RenderSaverPreview computes a still picture
 * straight from a theme row and draws it once, without a GalaxyScene. StartDialogPreview and
 * StartWelcomePreview set the drawing target, fill in the parameters and call RunGalaxyPreview,
 * which animates one galaxy with ambient stars until a frame cap, the pacing or a stop request
 * ends it. That animation works on the shared universe settings and galaxy types; it converts the
 * types to engine units for its duration and then back.
 */
#include "universe/GalaxyPreview.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/General.h"
#include "common/Rounding.h"
#include "engine/DrawTargetSetup.h"
#include "engine/EngineUnits.h"
#include "engine/FrameControl.h"
#include "engine/GalaxyFrame.h"
#include "engine/GalaxyScene.h"
#include "engine/LookupTables.h"
#include "engine/Plotter.h"
#include "engine/ProfileHeight.h"
#include "engine/RandomPoints.h"
#include "engine/StarPlacement.h"
#include "settings/GalaxyThemes.h"
#include "settings/NumberText.h"
#include "universe/AmbientStars.h"

namespace vortisma {

namespace {

constexpr float kTwoPi = 6.2831855f;

// A field that does not convert to a number counts as 0.
float Column(const std::string& row, int column) {
  return NumericToSingle(CsvField(row, column)).value_or(0.0f);
}
int16_t IntColumn(const std::string& row, int column) {
  return NumericToInt16(CsvField(row, column)).value_or(0);
}

struct StillStar {
  float r, h, angle;
  uint32_t colour;
};

}  // namespace

void RenderSaverPreview(EngineContext& ctx, Surface& surface, EventPump& pump) {
  SetDrawTarget(ctx.view, ctx.display, ctx.rnd, surface, true);  // reseeds the generator
  const Plotter plot(ctx.view, ctx.display);
  Random& rnd = ctx.rnd;

  const std::string row = GalaxyThemeRow(1);
  const int16_t n = IntColumn(row, 0);
  const float R = static_cast<float>(Column(row, 1) * 0.01);
  // Together with the factor 0.001 in the depth below, a column value of 250 gives D = 2000 and
  // puts the centre at depth 2.
  const float D = Column(row, 3) * 8.0f;
  const int32_t colourMult = NumericToInt32(CsvField(row, 7)).value_or(0);
  const float radiusExp = Column(row, 8);
  const float heightExp = Column(row, 9);
  const int16_t hue0 = IntColumn(row, 13);
  const int16_t profile = IntColumn(row, 16);
  const float T = static_cast<float>(-12.0 * kTwoPi / 360.0);

  std::vector<StillStar> stars(static_cast<std::size_t>(n > 0 ? n : 0));
  for (StillStar& s : stars) {
    // An exponent above 1 crowds the stars towards the core: a draw of 0.5 with exponent 2 gives a
    // quarter of R. The tiny addend keeps r above zero when the draw is 0.
    s.r = static_cast<float>(std::pow(static_cast<double>(rnd.Next()), radiusExp) * R + 1e-9);
    const float p = ProfileHeight(rnd, profile, s.r, R);
    s.h = static_cast<float>(std::pow(static_cast<double>(rnd.Next()), heightExp) * p * 0.5);
    s.angle = rnd.Next() * kTwoPi;
    // Is 1 at the centre and 0 at distance R. At the centre, colourMult 1000 and hue0 300 give 100
    // + 300 = 400, which wraps to hue 40.
    const double fromCore = 1.0 - std::sqrt(static_cast<double>(s.r) * s.r + static_cast<double>(s.h) * s.h) / R;
    int32_t hue = RoundToInt32(fromCore * fromCore * colourMult * 0.1 + hue0) % 360;
    // The remainder keeps the sign of a negative hue, so -30 becomes 330 and the table index stays
    // in range.
    if (hue < 0) hue += 360;
    s.colour = HueTable[static_cast<std::size_t>(hue)];
  }

  const float S = std::sin(T), C = std::cos(T);
  const Projection& view = plot.View();
  for (std::size_t i = 0; i < stars.size(); ++i) {
    const StillStar& s = stars[i];
    // Tilts the disc about the horizontal axis by T, which leaves X unchanged. With T = 0 it would
    // be seen edge on, with Y equal to -h.
    const float m = s.r * std::sin(s.angle);
    const float Z = static_cast<float>(D * 0.001) + m * C + s.h * S;
    if (Z > kNearestDepth) {
      const float X = s.r * std::cos(s.angle);
      const float Y = m * S - s.h * C;
      const ScreenPoint pt = view.Project(X, Y, Z);
      plot.SetPixel(pt.x, pt.y, s.colour);
    }
    if (i % 500 == 0) pump.ProcessEvents();
  }

  for (int i = 0; i < 75; ++i) {
    // Separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    const float fx = rnd.Next();
    const float fy = rnd.Next();
    const int32_t k = RoundToInt32(rnd.Next() * 100.0);
    plot.SetPixel(RoundToInt32(ctx.view.ScreenWidth * static_cast<double>(fx)),
                  RoundToInt32(ctx.view.ScreenHeight * static_cast<double>(fy)),
                  ColorRamp[static_cast<std::size_t>(k < 99 ? k : 99)]);
  }
  pump.ProcessEvents();
}

// Overwrites star, trail and ambient settings in ctx.universe and leaves them changed on return.
void RunGalaxyPreview(EngineContext& ctx, FramePacing& pacing, RunFlags& flags,
                      const GalaxyPreviewParams& params) {
  UniverseSettings& u = ctx.universe;
  u.Stars = ToInt16(params.stars * static_cast<double>(params.starFactor)).value_or(1);
  if (u.Stars < 1) u.Stars = 1;  // a star count of 0 would leave no trail length to divide
  u.Galaxy = 1;
  u.STrail = params.trail;
  u.NewPctStEx = 0;
  u.AmStar = params.ambient;
  u.AmPers = params.ambientPersist;
  u.AmCAge = params.ambientAgeStep;
  // Keeps stars times trail length within 32000: 9999 stars cut a trail of 999 to 3. Above 32000
  // stars the quotient is 0, which the next line raises to 1.
  u.STrail = MinInt(u.STrail, static_cast<int16_t>(32000 / u.Stars));
  if (u.STrail < 1) u.STrail = 1;

  GalaxyScene scene;
  scene.Allocate(1, u.Stars, u.STrail);
  std::vector<AmbientStar> ambient(static_cast<std::size_t>(u.AmStar > 0 ? u.AmStar : 0));

  const int16_t type = ClampInt(params.type, 0, kGalaxyTypeCount - 1);
  // Converts the shared types in place, so each way out must pass FromEngineUnits at the end. That
  // is why the loop below leaves by break and not by return.
  ToEngineUnits(ctx.galaxyTypes);
  const GalaxyType& t = ctx.galaxyTypes[static_cast<std::size_t>(type)];

  scene.TrailSlot = 0;
  scene.Comets.SelectCometType(type, ctx.galaxyTypes);
  const float R5 = 5.0f * t.Radius;

  GalaxyState& galaxy = scene.Galaxies[0];
  galaxy.GX = 0;
  galaxy.GY = 0;
  galaxy.GZ = t.Distance;
  galaxy.TypeIndex = type;
  galaxy.Hue = t.HueStart;
  for (StarState& star : scene.Stars) {
    InitStar(ctx, type, galaxy.Hue, star);
    star.GalaxyIndex = 0;
  }
  for (AmbientStar& a : ambient) {
    a.age = 0;
    // Spreads the distances between inner and 1 times R5: inner 0.25 and a draw of 0.5 give 0.625
    // of R5.
    const float radius = (params.inner + (1.0f - params.inner) * ctx.rnd.Next()) * R5;
    const Point3 p = BallPoint(ctx.rnd, radius);
    a.x = p.x;
    a.y = p.y;
    // Folds the ball into the half beyond the galaxy's centre, so no ambient star starts nearer
    // than the galaxy's distance.
    a.z = std::fabs(p.z) + t.Distance;
    a.vx = a.vy = a.vz = 0;
  }
  galaxy.Tilt = t.AngleTilt;

  FrameControl control;
  control.CurrentGalaxy = 0;
  control.ControlPoint = 32000;
  control.SegmentFraction = 0;
  control.Visiting = true;
  control.SingleGalaxy = true;
  AmbientStep step;
  step.zOffset = t.Distance;
  step.shell = u.Symetry;
  step.persist = u.AmPers;
  step.ageStep = u.AmCAge;
  step.radius = R5;
  step.speed = 0;
  // Touring mode with dx, dy and dz left at 0 makes reborn stars stand still like the first ones.
  step.mode = AmbientTouring;

  int32_t frames = 0;
  for (;;) {
    pacing.StampFrame();
    galaxy.Tilt += t.AngleTInc;
    galaxy.SinTilt = std::sin(galaxy.Tilt);
    galaxy.CosTilt = std::cos(galaxy.Tilt);
    galaxy.Hue += t.HWheelInc;
    // One subtraction is enough while the increment stays below 360: 359.5 plus 1 becomes 0.5.
    if (galaxy.Hue > 360.0f) galaxy.Hue -= 360.0f;
    AnimateGalaxyFrame(ctx, scene, control);
    StepAmbientStars(ctx, ambient, step);
    if (params.capped && ++frames >= kPreviewFrameCap) break;
    if (pacing.FrameWait()) break;
    if (pacing.EffectCycleDone()) break;
    if (flags.PreviewStopRequested) {
      // Uses up the request, which would otherwise end the next preview after its first frame.
      flags.PreviewStopRequested = false;
      break;
    }
  }
  FromEngineUnits(ctx.galaxyTypes);
}

// Pixel size and focal length take effect one by one, and before SetDrawTarget, which receives the
// display settings. The other six fields must all convert, or no animation starts although the
// target is already set. Values out of range are clamped, so 5 stars become 10.
void StartDialogPreview(EngineContext& ctx, FramePacing& pacing, RunFlags& flags,
                        DrawingTarget& box, const DialogPreviewFields& fields) {
  if (const auto v = NumericToInt16(fields.pixelSize)) ctx.display.PixelSize = ClampInt(*v, 1, 9);
  if (const auto v = NumericToSingle(fields.focalLength)) {
    ctx.display.FocalLength = ClampSingle(*v, 0.01f, 9999.0f);
  }
  SetDrawTarget(ctx.view, ctx.display, ctx.rnd, box, false);
  const auto stars = NumericToInt16(fields.stars);
  const auto trail = NumericToInt16(fields.trail);
  const auto ambient = NumericToInt16(fields.ambient);
  const auto persist = NumericToSingle(fields.ambientPersist);
  const auto ageStep = NumericToSingle(fields.ambientAgeStep);
  const auto inner = NumericToSingle(fields.symmetry);
  if (stars && trail && ambient && persist && ageStep && inner) {
    GalaxyPreviewParams p;
    p.type = fields.galaxyType;
    p.capped = false;
    p.stars = ClampInt(*stars, 10, 9999);
    p.trail = ClampInt(*trail, 1, 999);
    p.ambient = ClampInt(*ambient, 1, 999);
    p.ambientPersist = ClampSingle(*persist, 0.25f, 999.0f);
    p.ambientAgeStep = ClampSingle(*ageStep, 0.0f, 10.0f);
    p.inner = ClampSingle(*inner, 0.0f, 1.0f);
    p.starFactor = 1;
    RunGalaxyPreview(ctx, pacing, flags, p);
  }
}

// Needs no stop request, as the frame cap ends it. The factor 0.7 turns 1600 stars into about
// 1120, and with persistence 0.9925 about 0.75 of the 100 ambient stars are reborn per frame on
// average.
void StartWelcomePreview(EngineContext& ctx, FramePacing& pacing, RunFlags& flags,
                         DrawingTarget& box, int16_t type) {
  SetDrawTarget(ctx.view, ctx.display, ctx.rnd, box, true);
  GalaxyPreviewParams p;
  p.type = type;
  p.capped = true;
  p.stars = 1600;
  p.trail = 2;
  p.ambient = 100;
  p.ambientPersist = 0.9925f;
  p.ambientAgeStep = 0.5f;
  p.inner = 0;
  p.starFactor = 0.7f;
  RunGalaxyPreview(ctx, pacing, flags, p);
}

}  // namespace vortisma
