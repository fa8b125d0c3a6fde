#include "screen/DisplaySetup.h"

#include "common/General.h"
#include "common/Rounding.h"
#include "settings/DisplaySettingsTable.h"

namespace vortisma {

void DeriveViewConstants(int32_t width, int32_t height, float focalLength, ViewState& view) {
  view.ScreenWidth = width;
  view.ScreenHeight = height;
  view.CenterX = RoundToInt32(view.ScreenWidth * 0.5);
  view.CenterY = RoundToInt32(view.ScreenHeight * 0.5);
  view.ProjScaleX = static_cast<float>(view.CenterX) * focalLength;
  view.ProjScaleY = focalLength * static_cast<float>(view.CenterY);
  view.AspectRatio = view.ScreenWidth != 0
                         ? static_cast<float>(view.ScreenHeight) / static_cast<float>(view.ScreenWidth)
                         : 0.0f;
}

void LoadDisplaySettings(SettingsStore& store, DisplaySettings& display, ViewState& view) {
  display = ReadDisplaySettings(store);
  display.PixelSize = ClampInt(display.PixelSize, 1, 9);
  display.FocalLength = ClampSingle(display.FocalLength, 0.01f, 9999.0f);
  display.LockMessage = TrimSpaces(display.LockMessage);
  int32_t width = 0, height = 0;
  if (view.DrawTarget != nullptr) {
    width = view.DrawTarget->DrawWidth();
    height = view.DrawTarget->DrawHeight();
  }
  DeriveViewConstants(width, height, display.FocalLength, view);
}

}  // namespace vortisma
