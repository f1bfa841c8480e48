// libFuzzer target for the replay reader: it must never crash, and a replay it accepts
// must come back the same through writing it out and reading it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/harness/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  app::ReplayError error;
  auto replay = app::ParseReplay(text, error);
  if (!replay) {
    if (error.line < 1 || error.message.empty()) std::abort();  // a refusal always says where and why
    return 0;
  }
  std::string again = app::FormatReplayHeader(*replay);
  for (const auto& e : replay->events) again += app::FormatReplayEvent(e);
  again += app::FormatReplayEnd(replay->frames);
  auto back = app::ParseReplay(again, error);
  if (!back || back->seed != replay->seed || back->fps != replay->fps || back->frames != replay->frames ||
      back->events.size() != replay->events.size())
    std::abort();
  for (size_t i = 0; i < back->events.size(); ++i) {
    const auto& a = replay->events[i];
    const auto& b = back->events[i];
    if (a.frame != b.frame || a.isScreen != b.isScreen) std::abort();
    if (a.isScreen ? (a.screen.width != b.screen.width || a.screen.height != b.screen.height) : !(a.input == b.input))
      std::abort();
  }
  return 0;
}
