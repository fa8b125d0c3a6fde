// The object that answers org.freedesktop.ScreenSaver's methods on the bus: it learns who
// calls and hands each call to the service behind it, which answers or refuses.
#pragma once
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

namespace vortisma {

class ScreenSaverBusObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  // What the service does with each call; `caller` is the caller's unique bus name. A refusal
  // fills `error` (a D-Bus error name) and `why`.
  class Calls {
   public:
    virtual ~Calls() = default;
    virtual uint32_t Inhibit(const std::string& caller, QString& error, QString& why) = 0;
    virtual bool UnInhibit(const std::string& caller, uint32_t cookie, QString& why) = 0;
    virtual void SimulateUserActivity() = 0;
    virtual bool GetActive() = 0;
  };

  explicit ScreenSaverBusObject(Calls& calls) : calls_(calls) {}

 public Q_SLOTS:
  uint Inhibit(const QString& application, const QString& reason);
  void UnInhibit(uint cookie);
  void SimulateUserActivity();
  bool GetActive();

 private:
  std::string Caller() const;

  Calls& calls_;
};

}  // namespace vortisma
