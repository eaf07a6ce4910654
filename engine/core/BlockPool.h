#pragma once
// Freed small blocks kept by size for the next allocation of that size. Levels build and destroy
// the same kinds of objects and components again and again; the general allocator sorts and
// merges such bursts of frees, which costs far more than handing a block back out.
#include <cstddef>

namespace eng::blockpool {

// Blocks up to this size are pooled; larger ones go straight to the global allocator.
inline constexpr size_t kMaxPooled = 512;

void* Allocate(size_t size);
void Release(void* p, size_t size) noexcept;

// Blocks held for reuse on this thread (for tests and leak checks).
size_t HeldBlocks();

}  // namespace eng::blockpool

// In a class: its objects (and those of derived classes, sized by the virtual destructor) come
// from the pool.
#define QV_POOLED_ALLOCATION                                                          \
  static void* operator new(size_t size) { return ::eng::blockpool::Allocate(size); } \
  static void operator delete(void* p, size_t size) noexcept { ::eng::blockpool::Release(p, size); }
