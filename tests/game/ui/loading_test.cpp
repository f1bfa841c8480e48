// The waiting words with their dots, and the route's pool shown only with the main page.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/state/languages.h"
#include "game/text/qelto_localization.h"
#include "game/ui/qelto_load_manager.h"
#include "tests/game/run/run_fixture.h"

using bruvask::Modules;
using bruvask::QeltoLocalization;

namespace {

class Loading : public testing_support::RunFixture {};

// The first dot comes between 0.2 and 0.3 seconds after the start, the others a second apart. Past
// three dots the words stand bare again, so 3.3 seconds shows none and 4.3 shows one.
TEST_F(Loading, TheWaitingWordsGainADotASecondAndStartAgainAfterThree) {
  for (const char* code : {"EN", "VN"}) {
    Modules::indexLanguage = bruvask::LanguageIndexOf(code);
    const std::string words = bruvask::Localized(QeltoLocalization::topLoading);
    ASSERT_FALSE(words.empty());
    engine::Text* text = engine::ui::CreateText(Page()->containUIMenu, "Waiting", "",
                                                engine::StandardFont(engine::FontScript::Latin), 20);
    auto* dots = text->gameObject()->AddComponent<bruvask::QeltoTextLoading>();
    dots->textLoading = text;
    // The target text is set before the start, because the words must be in it at once.
    dots->CallStart();
    EXPECT_EQ(text->text, words) << "no dot before the first step";
    Seconds(0.2f);
    EXPECT_EQ(text->text, words);
    Seconds(0.1f);  // 0.3 s
    EXPECT_EQ(text->text, words + ".");
    const std::vector<std::string> then = {words + "..", words + "...", words, words + ".", words + ".."};
    for (const std::string& expected : then) {
      Seconds(1);
      EXPECT_EQ(text->text, expected) << code;
    }
    // Started again, it counts from no dot.
    dots->CallStart();
    // Two dots stood here before the restart, so a single one proves the count began anew.
    Seconds(0.3f);
    EXPECT_EQ(text->text, words + ".") << code;
    host->World().Destroy(text->gameObject());
  }
  // The language index is static and would otherwise stay Vietnamese after this test.
  Modules::indexLanguage = 0;
}

}  // namespace
