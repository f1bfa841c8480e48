// libFuzzer target for the script reader: it must never crash; a refusal names a line,
// and every step it accepts names the line it came from, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/harness/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = app::ParseScript(text, error);
  if (!script) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  int last = 0;
  for (const auto& step : script->steps) {
    if (step.line <= last || step.text.empty()) std::abort();
    last = step.line;
  }
  return 0;
}
