/*
 * Runs the event loop in short rounds until each window is exposed, an exit is requested or the
 * time is up; the caller isn't told which.
 */
#include "screen/qt/ExposureWait.h"

#include <QWindow>

#include "screen/SaverContext.h"

namespace vortisma {

void WaitUntilExposed(SaverContext& ctx, const std::vector<QPointer<QWidget>>& windows) {
  auto exposed = [](const QWidget* w) {
    return w == nullptr || (w->windowHandle() != nullptr && w->windowHandle()->isExposed());
  };
  const uint32_t start = ctx.clock.TickCount();
  // Unsigned subtraction survives a wrap of the tick count: 0xFFFFFFF0 to 0x10 gives 32.
  while (static_cast<uint32_t>(ctx.clock.TickCount() - start) < 2000) {
    if (ctx.flags.ExitRequested) break;  // a termination signal closed them
    bool all = true;
    for (const QPointer<QWidget>& w : windows) all = all && exposed(w.data());
    if (all) break;
    ctx.pump.WaitForEvents(20);
  }
}

}  // namespace vortisma
