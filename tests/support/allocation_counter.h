// Counts the program's heap allocations, for tests and benchmarks that check a
// steady frame allocates nothing. It replaces the global operator new, so include it
// in exactly one source file of a program.
//
// While recording, each allocation also keeps its call stack (in fixed storage, so
// recording allocates nothing itself); a failing test prints them to name the culprit.
// Function names need the program linked with its symbols exported (ENABLE_EXPORTS).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#if __has_include(<execinfo.h>) && __has_include(<cxxabi.h>)
#include <cxxabi.h>
#include <execinfo.h>
#define BRUVASK_ALLOCATION_STACKS 1
#endif

namespace testing_support {
inline std::atomic<long> gAllocations{0};
// Allocations so far; take the difference around the code under test.
inline long Allocations() { return gAllocations.load(); }

struct AllocationSite {
  static constexpr int kDepth = 24;
  void* frames[kDepth];
  int depth = 0;
  std::size_t bytes = 0;
};
inline constexpr int kMostSites = 8;
inline AllocationSite gSites[kMostSites];
inline std::atomic<int> gSiteCount{0};
inline std::atomic<bool> gRecording{false};

// Starts keeping the stacks of the next few allocations (earlier ones are forgotten).
inline void StartRecordingSites() {
#ifdef BRUVASK_ALLOCATION_STACKS
  void* warm[2];
  ::backtrace(warm, 2);  // its first call loads the unwinder; keep that out of the record
#endif
  gSiteCount = 0;
  gRecording = true;
}
inline void StopRecordingSites() { gRecording = false; }

// The recorded stacks, one frame a line, innermost first (the counter's own frame left out).
inline std::string DescribeSites() {
  std::string out;
#ifdef BRUVASK_ALLOCATION_STACKS
  const int n = gSiteCount.load() < kMostSites ? gSiteCount.load() : kMostSites;
  for (int s = 0; s < n; ++s) {
    const AllocationSite& site = gSites[s];
    out += "allocation of " + std::to_string(site.bytes) + " bytes:\n";
    char** names = ::backtrace_symbols(site.frames, site.depth);
    for (int i = 1; names && i < site.depth; ++i) {
      std::string line = names[i];
      // "binary(mangled+0x12) [0x...]": demangle the name between '(' and '+'.
      const size_t open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
      if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
        int status = 0;
        char* plain = abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr, &status);
        if (status == 0 && plain) line = line.substr(0, open + 1) + plain + line.substr(plus);
        std::free(plain);
      }
      // The test framework's own frames below the test say nothing.
      if (line.find("testing::") != std::string::npos) break;
      out += "    " + line + "\n";
    }
    std::free(names);
  }
  if (gSiteCount.load() > n) out += "(" + std::to_string(gSiteCount.load() - n) + " more not kept)\n";
#else
  out = "(no call stacks on this platform)\n";
#endif
  return out;
}

inline void RecordSite(std::size_t bytes) {
#ifdef BRUVASK_ALLOCATION_STACKS
  if (!gRecording.load(std::memory_order_relaxed)) return;
  const int at = gSiteCount.fetch_add(1);
  if (at >= kMostSites) return;
  AllocationSite& site = gSites[at];
  site.bytes = bytes;
  site.depth = ::backtrace(site.frames, AllocationSite::kDepth);
#else
  (void)bytes;
#endif
}
}  // namespace testing_support

// The replacements pair malloc with free on purpose; GCC cannot see that once inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  ++testing_support::gAllocations;
  testing_support::RecordSite(n);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The library asks for its temporary buffers (stable_partition, stable_sort) without
// throwing; that form must come from malloc too, or its free is a mismatch.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++testing_support::gAllocations;
  testing_support::RecordSite(n);
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
