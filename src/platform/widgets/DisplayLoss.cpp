#include "platform/widgets/DisplayLoss.h"

#include <atomic>
#include <cstdio>

#include <QString>
#include <QtGlobal>
#include <unistd.h>

#include "platform/RuntimeFiles.h"

namespace vortisma {

namespace {

// Process-wide, as Qt's message handler is.
QtMessageHandler g_previous = nullptr;
// Whether a thread is handling the display's loss.
std::atomic<bool> g_lost{false};

// Whether a message of Qt's is the platform's last word on a broken display connection.
bool IsDisplayLossMessage(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!IsDisplayLossMessage(message)) {
    if (g_previous != nullptr) g_previous(type, context, message);
    return;
  }
  if (!g_lost.exchange(true)) {
    RuntimeFiles::RemoveAll();
    if (g_previous != nullptr) g_previous(type, context, message);
    // The end the plugin makes next, made here: the same on every platform and from every
    // thread, with none of the exit handlers that would run over objects still in use.
    std::fflush(nullptr);
    _exit(1);
  }
  // Another of the plugin's threads is ending the process for the same break: this one waits
  // for that end rather than making its own before that one has cleaned up.
  for (int i = 0; i < 1000; ++i) usleep(1000);
}

}  // namespace

void WatchForDisplayLoss() {
  static const bool installed = [] {
    g_previous = qInstallMessageHandler(&OnMessage);
    return true;
  }();
  (void)installed;
}

}  // namespace vortisma
