// A body of code with a stack of its own that runs in turns with its caller, on the caller's
// thread: Resume runs it until it yields (or ends), Yield from inside goes back to the caller.
// Several animations take turns this way in one thread, each in the middle of its own loops,
// with no locks, since only one of them runs at any moment.
#pragma once
#include <cstddef>
#include <exception>
#include <functional>

namespace vortisma {

class Fiber {
 public:
  static constexpr std::size_t kDefaultStack = std::size_t{1} << 20;

  explicit Fiber(std::function<void()> body, std::size_t stackBytes = kDefaultStack);
  // A fiber must have ended (or never started) when it goes: a stack left in the middle would
  // skip its destructors.
  ~Fiber();
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;

  // Runs the body until it yields or ends; true while it has not ended. An exception the
  // body lets out is thrown again here.
  bool Resume();
  // From inside the body: back to the caller of Resume.
  void Yield();

  bool Started() const { return started_; }
  bool Ended() const { return ended_; }
  // The fiber whose body runs now, or null on the thread's own stack.
  static Fiber* Current();

 private:
  struct Context;
  static void Enter(unsigned high, unsigned low);
  void SwitchIn();
  void SwitchOut(bool ending);

  std::function<void()> body_;
  std::size_t stackBytes_;
  void* stack_ = nullptr;  // the mapping, a guard page at its low end
  std::size_t mapped_ = 0;
  Context* context_ = nullptr;
  Fiber* outer_ = nullptr;  // the fiber (or null: the thread) that resumed this one
  bool started_ = false;
  bool ended_ = false;
  std::exception_ptr failure_;
  // The caller's stack as the address sanitizer wants it told at each switch.
  const void* callerBottom_ = nullptr;
  std::size_t callerSize_ = 0;
};

}  // namespace vortisma
