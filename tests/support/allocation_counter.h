// Counts the program's heap allocations, for tests and benchmarks that check a
// steady frame allocates nothing. It replaces the global operator new, so include it
// in exactly one source file of a program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {
inline std::atomic<long> gAllocations{0};
// Allocations so far; take the difference around the code under test.
inline long Allocations() { return gAllocations.load(); }
}  // namespace testing_support

// The replacements pair malloc with free on purpose; GCC cannot see that once inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  ++testing_support::gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The library asks for its temporary buffers (stable_partition, stable_sort) without
// throwing; that form must come from malloc too, or its free is a mismatch.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++testing_support::gAllocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
