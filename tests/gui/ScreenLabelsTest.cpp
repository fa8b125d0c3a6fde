// The animation window's labels show the user's text as it is: a lock message that looks like
// markup is not rendered as markup (no pictures, no links).
#include <QLabel>

#include <gtest/gtest.h>

#include "screen/qt/frmScreen.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"
#include "support/StoppingPump.h"

namespace vortisma {
namespace {

TEST(ScreenLabels, TheLockMessageIsPlainText) {
  testing::FakeClock clock;
  RunFlags* flags = nullptr;
  testing::StoppingPump pump(flags);
  testing::MemorySettingsBackend backend;
  SettingsStore store(backend);
  store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int16_t>(1));
  const std::string message = "<img src=\"/etc/passwd\"><b>Back soon</b>";
  store.RegWriteValue(kAppKey, "General", "LockMessage", message);
  SaverContext ctx(clock, pump, store);
  flags = &ctx.flags;
  frmScreen screen(ctx);
  screen.ShowModal();
  bool found = false;
  for (const QLabel* label : screen.findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    if (label->text().toStdString() == message) found = true;
  }
  EXPECT_TRUE(found) << "the message label shows the text as it was stored";
}

}  // namespace
}  // namespace vortisma
