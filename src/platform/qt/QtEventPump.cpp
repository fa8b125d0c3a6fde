/*
 * Runs passes of Qt's event loop, with a single-shot timer to bound the sleep.
 */
#include "platform/qt/QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace vortisma {

QtEventPump::QtEventPump() {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
}

void QtEventPump::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtEventPump::WaitForEvents(int32_t maxMs) {
  if (maxMs <= 0) {
    ProcessEvents();
    return;
  }
  // WaitForMoreEvents has no time limit; the timer's event ends an idle wait.
  wake_.start(maxMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake_.stop();
}

}  // namespace vortisma
