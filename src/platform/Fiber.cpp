#include "platform/Fiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VORTISMA_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORTISMA_FIBER_ASAN 1
#endif
#endif

#ifdef VORTISMA_FIBER_ASAN
#include <dlfcn.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace vortisma {

namespace {

thread_local Fiber* current = nullptr;

#ifdef VORTISMA_FIBER_ASAN
// The C library's own switch. The address sanitizer's stand-in for it warns on its first call
// that it cannot follow the stacks; told of every switch (below), it can, so the warning
// would only be noise on standard error, which screen-saver hosts show or log.
int SwitchContext(ucontext_t* from, const ucontext_t* to) {
  using Swap = int (*)(ucontext_t*, const ucontext_t*);
  static const Swap libc = [] {
    void* handle = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    void* symbol = handle != nullptr ? dlsym(handle, "swapcontext") : nullptr;
    return symbol != nullptr ? reinterpret_cast<Swap>(symbol) : &swapcontext;
  }();
  return libc(from, to);
}
#else
int SwitchContext(ucontext_t* from, const ucontext_t* to) { return swapcontext(from, to); }
#endif

std::size_t PageSize() {
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

}  // namespace

struct Fiber::Context {
  ucontext_t own{};
  ucontext_t caller{};
};

Fiber::Fiber(std::function<void()> body, std::size_t stackBytes)
    : body_(std::move(body)), stackBytes_(stackBytes) {}

Fiber::~Fiber() {
  // A fiber stopped in the middle cannot be unwound from outside; its stack is let go as
  // it is (what it holds on the heap stays allocated).
  if (stack_ != nullptr) {
#ifdef VORTISMA_FIBER_ASAN
    // The frames it left marked (the entry's, which never returns) would mark whatever is
    // mapped here next.
    ASAN_UNPOISON_MEMORY_REGION(stack_, mapped_);
#endif
    munmap(stack_, mapped_);
  }
  delete context_;
}

Fiber* Fiber::Current() { return current; }

void Fiber::Enter(unsigned high, unsigned low) {
  auto* self = reinterpret_cast<Fiber*>((static_cast<uintptr_t>(high) << 32) | low);
#ifdef VORTISMA_FIBER_ASAN
  __sanitizer_finish_switch_fiber(nullptr, &self->callerBottom_, &self->callerSize_);
#endif
  try {
    self->body_();
  } catch (...) {
    self->failure_ = std::current_exception();
  }
  self->ended_ = true;
  self->SwitchOut(true);
  std::abort();  // an ended fiber is never resumed
}

bool Fiber::Resume() {
  if (ended_) return false;
  if (!started_) {
    const std::size_t page = PageSize();
    mapped_ = (stackBytes_ + page - 1) / page * page + page;
    stack_ = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                  -1, 0);
    if (stack_ == MAP_FAILED) {
      stack_ = nullptr;
      throw std::bad_alloc();
    }
    mprotect(stack_, page, PROT_NONE);  // an overflow faults instead of writing over memory
    context_ = new Context();
    getcontext(&context_->own);
    context_->own.uc_stack.ss_sp = static_cast<char*>(stack_) + page;
    context_->own.uc_stack.ss_size = mapped_ - page;
    context_->own.uc_link = nullptr;
    const auto bits = reinterpret_cast<uintptr_t>(this);
    makecontext(&context_->own, reinterpret_cast<void (*)()>(&Fiber::Enter), 2,
                static_cast<unsigned>(bits >> 32), static_cast<unsigned>(bits & 0xFFFFFFFFu));
    started_ = true;
  }
  SwitchIn();
  if (failure_) {
    std::exception_ptr failure = failure_;
    failure_ = nullptr;
    std::rethrow_exception(failure);
  }
  return !ended_;
}

void Fiber::SwitchIn() {
  outer_ = current;
  current = this;
#ifdef VORTISMA_FIBER_ASAN
  void* fake = nullptr;
  __sanitizer_start_switch_fiber(&fake, static_cast<char*>(stack_) + PageSize(),
                                 mapped_ - PageSize());
  SwitchContext(&context_->caller, &context_->own);
  __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#else
  SwitchContext(&context_->caller, &context_->own);
#endif
  current = outer_;
}

void Fiber::Yield() {
  if (current != this || ended_) return;
  SwitchOut(false);
}

void Fiber::SwitchOut(bool ending) {
#ifdef VORTISMA_FIBER_ASAN
  void* fake = nullptr;
  // A fiber that ends has no stack left to keep: the sanitizer may let its fake frames go.
  __sanitizer_start_switch_fiber(ending ? nullptr : &fake, callerBottom_, callerSize_);
  SwitchContext(&context_->own, &context_->caller);
  __sanitizer_finish_switch_fiber(fake, &callerBottom_, &callerSize_);
#else
  (void)ending;
  SwitchContext(&context_->own, &context_->caller);
#endif
}

}  // namespace vortisma
