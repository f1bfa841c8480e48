// libFuzzer target for the preference file parser: it must never crash, and what
// it accepts must come back the same through a write and a second parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/prefs_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::ParsePrefs(text);
  if (parsed) {
    auto again = engine::ParsePrefs(engine::SerializePrefs(*parsed));
    if (!again || *again != *parsed) std::abort();
  }
  return 0;
}
