// A window that belongs to another program (xscreensaver's, the root window) and that an
// animation draws into: a drawing target whose size the host decides and which the host may
// destroy at any time.
#pragma once
#include "platform/DrawingTarget.h"

namespace vortisma {

class HostWindow : public DrawingTarget {
 public:
  // Fits the drawing surface to the window's present size and clears it; false when the
  // window is gone.
  virtual bool FitToWindow() = 0;
  // The window's size differs from the surface's (a new universe should start).
  virtual bool Resized() const = 0;
  // The window was destroyed, or its display went away.
  virtual bool Gone() const = 0;
};

}  // namespace vortisma
