// libFuzzer target for the text table loader, with the game's own lists, languages
// and placeholders: whatever the file holds, it fails with its own error and leaves
// the texts in use as they were, or fills every list with a non-empty text for each
// language, its placeholders replaced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/text/qelto_localization.h"
#include "game/text/text_table.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

using bruvask::QeltoLocalization;

void CheckRow(const std::vector<std::string>& row, const char* name) {
  FUZZ_CHECK(row.size() == QeltoLocalization::listLangShort.size(), name);
  for (const std::string& t : row) {
    FUZZ_CHECK(!t.empty(), name);
    FUZZ_CHECK(t.find("{gameName}") == std::string::npos && t.find("{coinBonusInvite}") == std::string::npos, name);
  }
}

void CheckLoaded() {
#define TEXT_LIST(name) CheckRow(QeltoLocalization::name, #name);
#define NESTED_TEXT_LIST(name, entries)                                              \
  FUZZ_CHECK(QeltoLocalization::name.size() == static_cast<size_t>(entries), #name); \
  for (const auto& row : QeltoLocalization::name) CheckRow(row, #name);
#include "game/text/text_lists.inc"
#undef TEXT_LIST
#undef NESTED_TEXT_LIST
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QeltoLocalization::LoadTable(BRUVASK_FUZZ_CONTENT_DIR "/text/texts.json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> before = QeltoLocalization::menuTapToPlay;
  try {
    QeltoLocalization::LoadTableText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const bruvask::TextTableError&) {
    FUZZ_CHECK(QeltoLocalization::menuTapToPlay == before, "a refused table changed the texts in use");
  }
  CheckLoaded();
  return 0;
}
