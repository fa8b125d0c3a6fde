#include "platform/qt/DisplayLoss.h"

#include <atomic>
#include <cstdio>

#include <QtGlobal>
#include <unistd.h>

#include "platform/RuntimeFiles.h"

namespace vortisma {

namespace {

// Process-wide, as Qt's message handler is.
QtMessageHandler g_previous = nullptr;
// 0: the display is there; 1: a thread is handling its loss; 2: handled.
std::atomic<int> g_lossState{0};

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!IsDisplayLossMessage(message)) {
    if (g_previous != nullptr) g_previous(type, context, message);
    return;
  }
  int expected = 0;
  if (g_lossState.compare_exchange_strong(expected, 1)) {
    RuntimeFiles::RemoveAll();
    if (g_previous != nullptr) g_previous(type, context, message);
    g_lossState.store(2);
    // The end the plugin makes next, made here: the same on every platform and from every
    // thread, with none of the exit handlers that would run over objects still in use.
    std::fflush(nullptr);
    _exit(1);
  }
  // Another of the plugin's threads is ending the process for the same break: this one must
  // not end it before that one has cleaned up.
  for (int i = 0; i < 500 && g_lossState.load() != 2; ++i) usleep(1000);
}

}  // namespace

bool IsDisplayLossMessage(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void WatchForDisplayLoss() {
  static const bool installed = [] {
    g_previous = qInstallMessageHandler(&OnMessage);
    return true;
  }();
  (void)installed;
}

}  // namespace vortisma
