// The galaxy previews: the still picture for the display settings' preview window, and the
// live animation of one galaxy type with its comets and a static ambient field, as the
// Properties dialog and the welcome screen show it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/EngineContext.h"
#include "engine/FramePacing.h"
#include "engine/RunFlags.h"
#include "platform/DrawingTarget.h"
#include "platform/EventPump.h"
#include "platform/Surface.h"

namespace vortisma {

inline constexpr int32_t kPreviewFrameCap = 500;

// Draws galaxy theme 1, centred and tilted by 12 degrees, plus 75 coloured specks, once into
// surface, whose size the caller has put into ctx.view.ScreenWidth / ScreenHeight. Lets the
// pump process events every 500 stars and once at the end.
void RenderSaverPreview(EngineContext& ctx, Surface& surface, EventPump& pump);

struct GalaxyPreviewParams {
  int16_t type = 0;
  bool capped = false;  // stop after kPreviewFrameCap frames
  int16_t stars = 0;
  int16_t trail = 0;
  int16_t ambient = 0;
  float ambientPersist = 0;
  float ambientAgeStep = 0;
  float inner = 0;  // inner fraction of the initial ambient field
  float starFactor = 1;
};

// Animates galaxy type params.type on ctx.view's surface until the frame cap, a
// stop request, the end of the effect cycle or a preview stop (which it clears). The galaxy
// types are in setting units before and after; the universe settings are overwritten.
void RunGalaxyPreview(EngineContext& ctx, FramePacing& pacing, RunFlags& flags,
                      const GalaxyPreviewParams& params);

// The Properties dialog's fields that shape its preview, as the user typed them.
struct DialogPreviewFields {
  std::string pixelSize;    // txtPixelSize
  std::string focalLength;  // txtFocalLen
  int16_t galaxyType = 0;   // lstUniGalaxy.ListIndex
  std::string stars;        // txtUni(0)
  std::string trail;        // txtUni(2)
  std::string ambient;      // txtUni(40)
  std::string ambientPersist;  // txtUni(41)
  std::string ambientAgeStep;  // txtUni(42)
  std::string symmetry;        // txtUni(13)
};

// The dialog's live preview in box, which ctx's view and pacing belong to: the pixel size
// and focal length fields go into ctx.display; a field that is not a number runs no preview.
void StartDialogPreview(EngineContext& ctx, FramePacing& pacing, RunFlags& flags,
                        DrawingTarget& box, const DialogPreviewFields& fields);

// One 500-frame preview of galaxy type `type` in the welcome screen's box, which ctx's view
// and pacing belong to (the preview's display values go into ctx.display).
void StartWelcomePreview(EngineContext& ctx, FramePacing& pacing, RunFlags& flags,
                         DrawingTarget& box, int16_t type);

}  // namespace vortisma
