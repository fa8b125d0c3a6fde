// Event passes over the Qt event loop. Waiting sleeps in the loop until the deadline or the
// next event, so a paced animation costs no CPU between its frames.
#pragma once
#include <QTimer>

#include "platform/EventPump.h"

namespace vortisma {

class QtEventPump final : public EventPump {
 public:
  QtEventPump();
  void ProcessEvents() override;
  void WaitForEvents(int32_t maxMs) override;

 private:
  QTimer wake_;  // fires at the deadline so that a wait without events ends in time
};

}  // namespace vortisma
