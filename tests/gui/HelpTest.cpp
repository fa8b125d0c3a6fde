#include <gtest/gtest.h>

#include "dialogs/HelpContents.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/frmAdvanced.h"
#include "dialogs/frmProps.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

TEST(Help, EveryControlThatCarriesATopicNumberHasItsTopic) {
  testing::BuildTablesOnce();
  testing::FakeClock clock;
  testing::FakeEventPump pump(clock);
  testing::MemorySettingsBackend backend;
  SettingsStore store(backend);
  SaverContext ctx(clock, pump, store);
  frmProps props(ctx);
  frmAdvanced advanced(ctx, {});
  int carried = 0;
  for (QWidget* form : {static_cast<QWidget*>(&props), static_cast<QWidget*>(&advanced)}) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
      const int id = HelpContextId(w);
      if (id <= 0) continue;
      ++carried;
      EXPECT_NE(FindHelpTopic(id), nullptr) << "topic " << id << " of " << w->metaObject()->className();
      EXPECT_TRUE(w->focusPolicy() & Qt::ClickFocus) << "F1 cannot reach topic " << id;
    }
  }
  EXPECT_GT(carried, 60);
}

TEST(Help, TopicsContentsAndSearch) {
  EXPECT_TRUE(HelpPage(6015).contains(QStringLiteral("Radius")));
  EXPECT_TRUE(HelpPage(0).contains(QStringLiteral("href=\"topic:9430\"")));
  EXPECT_EQ(HelpPage(0), HelpPage(123456)) << "an unknown number shows the contents";
  HelpViewer viewer;
  const int all = viewer.results->count();
  EXPECT_EQ(all, static_cast<int>(HelpTopicTexts().size()));
  viewer.searchField->setText(QStringLiteral("comet PARTICLES"));
  EXPECT_GT(viewer.results->count(), 0);
  EXPECT_LT(viewer.results->count(), all);
  viewer.results->setCurrentRow(0);
  EXPECT_TRUE(viewer.page->toPlainText().contains(QStringLiteral("particle"), Qt::CaseInsensitive));
  viewer.searchField->setText(QStringLiteral("nothing-like-this"));
  EXPECT_EQ(viewer.results->count(), 0);
}

}  // namespace
}  // namespace vortisma
