#include "engine/core/BlockPool.h"

#include <new>

namespace eng::blockpool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPassThrough = true;  // the sanitizer must see every free to catch late uses
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPassThrough = true;
#else
constexpr bool kPassThrough = false;
#endif
#else
constexpr bool kPassThrough = false;
#endif

constexpr size_t kGrain = 16;
constexpr size_t kClasses = kMaxPooled / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

// Per thread, so a worker that builds objects needs no lock. Plain data, so it stays usable
// while the thread's objects (and, on the main thread, the statics) are destroyed; Drain hands
// what it holds back when the thread ends, and later frees go straight to the allocator.
struct Lists {
  FreeBlock* head[kClasses];
  size_t held;
  bool drained;
};
thread_local Lists lists{};

struct Drain {
  bool armed = false;
  ~Drain() {
    for (FreeBlock*& h : lists.head)
      while (h) {
        FreeBlock* next = h->next;
        ::operator delete(h);
        h = next;
      }
    lists.held = 0;
    lists.drained = true;
  }
};
thread_local Drain drain;

size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(size_t size) {
  if (kPassThrough || size == 0 || size > kMaxPooled || lists.drained) return ::operator new(size);
  drain.armed = true;  // a thread that pools has its drain set up
  size_t c = ClassOf(size);
  if (FreeBlock* b = lists.head[c]) {
    lists.head[c] = b->next;
    --lists.held;
    return b;
  }
  return ::operator new((c + 1) * kGrain);  // the whole class, so any size in it fits later
}

void Release(void* p, size_t size) noexcept {
  if (!p) return;
  if (kPassThrough || size == 0 || size > kMaxPooled || lists.drained) {
    ::operator delete(p);
    return;
  }
  size_t c = ClassOf(size);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = lists.head[c];
  lists.head[c] = b;
  ++lists.held;
}

size_t HeldBlocks() { return lists.held; }

}  // namespace eng::blockpool
