// The message and help lines of an animation that shows them: every 3000 ms the message line
// is placed and captioned again and, on a first run, the help line takes its next colour. The
// refresh clock and the colour step are the program's: they keep their values from one run to
// the next. Which labels are refreshed is the caller's: the run's own target, or the labels
// that a running animation window has bound for its lifetime (LabelsShown).
#pragma once
#include <cstdint>

#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "platform/DrawingTarget.h"
#include "settings/DisplaySettings.h"

namespace vortisma {

// The help line's colours, indexed by InfoColorIndex (palette colours 9 to 14).
uint32_t InfoLineColour(int16_t infoColorIndex);

class LabelRefresh {
 public:
  LabelRefresh(Clock& clock, const RunFlags& flags, const DisplaySettings& display)
      : clock_(clock), flags_(flags), display_(display) {}
  LabelRefresh(const LabelRefresh&) = delete;
  LabelRefresh& operator=(const LabelRefresh&) = delete;

  uint32_t LastInfoTick = 0;
  int16_t InfoColorIndex = 0;

  // Once 3000 ms have passed since the last refresh: the lock message and, on a first run,
  // the help line, on target (null: no labels to show; the clock and the colour step go on).
  void Refresh(DrawingTarget* target);
  // Empties the message, clears target's drawing, then shows the lock message.
  void ResetMessage(DrawingTarget& target);
  void ShowLockMessage(DrawingTarget* target);
  void ShowInfoLine(DrawingTarget* target);

  // The labels of the animation window now running, or null.
  DrawingTarget* Shown() const { return shown_; }

 private:
  friend class LabelsShown;
  Clock& clock_;
  const RunFlags& flags_;
  const DisplaySettings& display_;
  DrawingTarget* shown_ = nullptr;
};

// Makes target the labels shown (LabelRefresh::Shown) for this object's lifetime: a running
// animation window holds one, so that a preview opened over it refreshes its labels as the
// window's own frame wait does; when the window's run ends, nothing of it is left.
class LabelsShown {
 public:
  LabelsShown(LabelRefresh& labels, DrawingTarget* target) : labels_(labels), before_(labels.shown_) {
    labels.shown_ = target;
  }
  ~LabelsShown() { labels_.shown_ = before_; }
  LabelsShown(const LabelsShown&) = delete;
  LabelsShown& operator=(const LabelsShown&) = delete;

 private:
  LabelRefresh& labels_;
  DrawingTarget* before_;
};

}  // namespace vortisma
