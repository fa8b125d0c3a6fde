#include "platform/Fiber.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vortisma {
namespace {

TEST(Fiber, TakesTurnsWithItsCallerUntilItsBodyEnds) {
  std::vector<std::string> log;
  Fiber* self = nullptr;
  Fiber fiber([&] {
    for (int i = 0; i < 3; ++i) {
      log.push_back("body " + std::to_string(i));
      EXPECT_EQ(Fiber::Current(), self);
      self->Yield();
    }
  });
  self = &fiber;
  EXPECT_FALSE(fiber.Started());
  int turns = 0;
  while (fiber.Resume()) {
    log.push_back("caller " + std::to_string(turns++));
    EXPECT_EQ(Fiber::Current(), nullptr);
  }
  EXPECT_TRUE(fiber.Ended());
  EXPECT_EQ(log, (std::vector<std::string>{"body 0", "caller 0", "body 1", "caller 1", "body 2",
                                           "caller 2"}));
  EXPECT_FALSE(fiber.Resume());  // an ended fiber stays ended
}

TEST(Fiber, SeveralKeepTheirOwnStacksAndPlacesInTheirLoops) {
  // Each body counts in a local variable across its turns: the stacks are apart.
  std::vector<std::unique_ptr<Fiber>> fibers;
  std::vector<std::vector<int>> seen(3);
  for (int k = 0; k < 3; ++k) {
    fibers.push_back(std::make_unique<Fiber>([&, k] {
      int counter = 100 * k;
      for (int i = 0; i < 4; ++i) {
        seen[k].push_back(counter++);
        fibers[k]->Yield();
      }
    }));
  }
  for (int round = 0; round < 5; ++round) {
    for (auto& f : fibers) f->Resume();
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(seen[k], (std::vector<int>{100 * k, 100 * k + 1, 100 * k + 2, 100 * k + 3})) << k;
    EXPECT_TRUE(fibers[k]->Ended());
  }
}

TEST(Fiber, AnExceptionFromTheBodyIsThrownAgainByResume) {
  Fiber fiber([] { throw std::runtime_error("out of the body"); });
  EXPECT_THROW(fiber.Resume(), std::runtime_error);
  EXPECT_TRUE(fiber.Ended());
}

TEST(Fiber, ADeepCallChainFitsItsStack) {
  // Frames of a few kilobytes each, several hundred deep, as a run's loops and the toolkit
  // calls under them take.
  struct Deep {
    static int Down(int n) {
      volatile char pad[2048];
      pad[0] = static_cast<char>(n);
      return n == 0 ? pad[0] : Down(n - 1) + 1;
    }
  };
  int depth = 0;
  Fiber fiber([&] { depth = Deep::Down(300); });
  fiber.Resume();
  EXPECT_EQ(depth, 300);
}

}  // namespace
}  // namespace vortisma
