/*
 * Subscribes to the connection's own Disconnected signal and passes it on to the stored callback.
 */
#include "idle/BusLossWatch.h"

#include <QString>

namespace vortisma {

BusLossWatch::BusLossWatch(const QDBusConnection& bus, std::function<void()> lost, QObject* parent)
    : QObject(parent), lost_(std::move(lost)) {
  QDBusConnection(bus).connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                               QStringLiteral("org.freedesktop.DBus.Local"),
                               QStringLiteral("Disconnected"), this, SLOT(Disconnected()));
}

void BusLossWatch::Disconnected() {
  // Moved out and cleared before the call, so a repeated signal finds nothing left to call.
  std::function<void()> lost = std::move(lost_);
  lost_ = nullptr;
  if (lost) lost();
}

}  // namespace vortisma
