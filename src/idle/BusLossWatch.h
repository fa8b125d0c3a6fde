// Hears the session bus's connection break: QtDBus then delivers the local signal
// org.freedesktop.DBus.Local.Disconnected, which this turns into one call.
#pragma once
#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace vortisma {

class BusLossWatch : public QObject {
  Q_OBJECT

 public:
  // Listens on `bus`; `lost` is called once, when its connection breaks.
  BusLossWatch(const QDBusConnection& bus, std::function<void()> lost, QObject* parent);

 private Q_SLOTS:
  void Disconnected();

 private:
  std::function<void()> lost_;
};

}  // namespace vortisma
