// A program state for driving the welcome and credits screens offscreen: a fake clock and
// an event pump that runs a probe at every pass (the only place a running screen lets the
// test act), an in-memory store, and a guard that ends any screen that runs too long.
#pragma once
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "engine/LookupTables.h"
#include "screen/SaverContext.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/SettingsStore.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma::testing {


// The top-level form of type T that is showing, or null.
template <typename T>
T* ShowingForm() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<T*>(w); form != nullptr && form->isVisible()) return form;
  }
  return nullptr;
}

struct AboutFixture : ::testing::Test {
  FakeClock clock;
  FakeEventPump pump{clock};
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  SaverContext ctx{clock, pump, store};
  std::function<void(int)> probe;  // runs at every event pass
  int guardPasses = 200000;        // a screen still running after this many passes is ended

  void SetUp() override {
    BuildTablesOnce();
    LoadGalaxyTypes(store, ctx.galaxyTypes);
    ctx.display.TimeDelay = 32;
    pump.onPass = [this](int pass) {
      if (pass > guardPasses) {
        ADD_FAILURE() << "the screen was still running after " << guardPasses << " passes";
        ctx.flags.StopRequested = true;
        return;
      }
      if (probe) probe(pass);
    };
  }
};

// Every field of every galaxy type, names included, is exactly as in `expected`.
inline void ExpectSameGalaxyTypes(const GalaxyTypes& actual, const GalaxyTypes& expected) {
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    const auto& a = actual[static_cast<std::size_t>(i)];
    const auto& e = expected[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.Name, e.Name) << "type " << i;
    for (const auto& field : GalaxyTypeFields()) {
      EXPECT_EQ(FieldNumber(field, a), FieldNumber(field, e)) << "type " << i << " " << field.name;
    }
  }
}

}  // namespace vortisma::testing
