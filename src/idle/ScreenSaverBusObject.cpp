/*
 * Turns each D-Bus call into a call on calls_, with the sender's unique name as the caller where
 * one is needed, and a refusal into an error reply.
 */
#include "idle/ScreenSaverBusObject.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace vortisma {

std::string ScreenSaverBusObject::Caller() const {
  return calledFromDBus() ? message().service().toStdString() : std::string();
}

uint ScreenSaverBusObject::Inhibit(const QString& /*application*/, const QString& /*reason*/) {
  QString error, why;
  const uint32_t cookie = calls_.Inhibit(Caller(), error, why);
  // After sendErrorReply QtDBus ignores the return value, so the program gets the error and no
  // cookie 0.
  if (cookie == 0) sendErrorReply(error, why);
  return cookie;
}

void ScreenSaverBusObject::UnInhibit(uint cookie) {
  QString why;
  if (!calls_.UnInhibit(Caller(), cookie, why)) {
    sendErrorReply(QDBusError::InvalidArgs, why);
  }
}

void ScreenSaverBusObject::SimulateUserActivity() { calls_.SimulateUserActivity(); }

bool ScreenSaverBusObject::GetActive() { return calls_.GetActive(); }

}  // namespace vortisma
