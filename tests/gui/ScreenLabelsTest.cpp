// The animation window's labels show the user's text as it is: a lock message that looks like
// markup is not rendered as markup (no pictures, no links).
#include <QLabel>

#include <gtest/gtest.h>

#include "support/BriefScreenRun.h"

namespace vortisma {
namespace {

TEST(ScreenLabels, TheLockMessageIsPlainText) {
  testing::BriefScreenRun run;
  const std::string message = "<img src=\"/etc/passwd\"><b>Back soon</b>";
  run.store.RegWriteValue(kAppKey, "General", "LockMessage", message);
  run.Run();
  bool found = false;
  for (const QLabel* label : run.screen.findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    if (label->text().toStdString() == message) found = true;
  }
  EXPECT_TRUE(found) << "the message label shows the text as it was stored";
}

}  // namespace
}  // namespace vortisma
