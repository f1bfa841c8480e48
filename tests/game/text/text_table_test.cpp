// The text table: the game's file loads whole and right, and every kind of
// translator's slip stops the load with the text's name.
#include <gtest/gtest.h>

#include "game/state/modules.h"
#include "game/text/qelto_localization.h"
#include "game/text/text_table.h"
#include "tests/game/text/text_table_fixture.h"

namespace bruvask_test {
namespace {

using bruvask::Modules;
using bruvask::QeltoLocalization;
using L = bruvask::QeltoLocalization;

// The two macros below are expanded by text_lists.inc once per list, so a list added there is
// checked without touching this body. Only the count after the include then has to follow.
TEST(TextTable, EveryListHasElevenNonEmptyTexts) {
  LoadRealTable();
  ASSERT_TRUE(L::IsLoaded());
  int lists = 0;
// The size is asserted before the loop, so a list of the wrong length ends the test here, and
// #name puts the list's name into the failure.
#define TEXT_LIST(name)                                                \
  ++lists;                                                             \
  ASSERT_EQ(L::name.size(), 11u) << #name;                             \
  for (const std::string& t : L::name) EXPECT_FALSE(t.empty()) << #name;
// Two sizes matter here: the outer one comes from the entries argument in the .inc, while each row
// inside must hold the eleven languages.
#define NESTED_TEXT_LIST(name, entries)                                   \
  ++lists;                                                                \
  ASSERT_EQ(L::name.size(), static_cast<size_t>(entries)) << #name;       \
  for (const auto& row : L::name) {                                       \
    ASSERT_EQ(row.size(), 11u) << #name;                                  \
    for (const std::string& t : row) EXPECT_FALSE(t.empty()) << #name;    \
  }
#include "game/text/text_lists.inc"
#undef TEXT_LIST
#undef NESTED_TEXT_LIST
  // A list dropped from the .inc would simply skip its own checks, so the count is what notices
  // it. A nested list counts once, however many rows it has.
  EXPECT_EQ(lists, 143);
  EXPECT_EQ(L::heroInfoHero.size(), 7u);
  EXPECT_EQ(L::heroInfoHoverboard.size(), 10u);
  EXPECT_EQ(L::shopPackage.size(), 3u);
}

// The play prompt as a native speaker of each language writes it: a tap, then play.
TEST(TextTable, TapToPlayRowInEveryLanguage) {
  // Each test that reads the lists loads the table itself, so it can run alone or in another
  // order. The fixture does the real load only once per program.
  LoadRealTable();
  // The order is that of the language table: EN, RU, FR, DE, ES, PT, SA, JP, KR, CN, VN. The
  // comparison therefore also catches two translations that changed places.
  const std::vector<std::string> row = {"Tap to play",        "Нажми, чтобы играть", "Touchez pour jouer",
                                        "Tippen zum Spielen", "Toca para jugar",     "Toque para jogar",
                                        "انقر للعب",          "タップしてプレイ",    "탭하여 플레이",
                                        "点击开始",           "Chạm để chơi"};
  EXPECT_EQ(L::menuTapToPlay, row);
}

TEST(TextTable, PlaceholdersAreFilledAndTheShareTextsAreEnglishButVietnamese) {
  LoadRealTable();
  // Index 10 is Vietnamese, the one language whose share text differs. The ten others must carry
  // the same English words.
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(L::menuInforStart[static_cast<size_t>(i)], i == 10 ? "Toi dat duoc" : "I scored");
    EXPECT_EQ(L::notifiTitle[static_cast<size_t>(i)], "Bruvask");
    // A brace left in the loaded text would mean that a placeholder was not replaced by its value.
    EXPECT_EQ(L::menuNoteInvite[static_cast<size_t>(i)].find('{'), std::string::npos);
  }
  EXPECT_EQ(L::menuInforDetail[0], "Bruvask is a fun, addicting, endless running game.");
  EXPECT_EQ(L::menuInforDetail[10], "Bruvask rat vui. hap dan, mot the loai tro choi chay vo han.");
  EXPECT_EQ(L::menuInforEnd[3], "points, in Bruvask, what about you?");
  EXPECT_EQ(L::menuInforEnd[10], "diem, trong tro choi Bruvask, con ban thi sao?");
  // The next check spells out 300 in its expected text. Asserting the constant first makes a
  // changed bonus fail here, with its number, and not as a puzzling text mismatch.
  ASSERT_EQ(Modules::coinBonusInvite, 300);
  EXPECT_NE(L::menuNoteInvite[0].find("<color=green>(300 coins/ friend)</color>"), std::string::npos);
  EXPECT_EQ(L::playUseHoverboard[0], "Double tap to\nuse <color=lime>HOVERBOARD</color>");
}

// A language's position in these lists is the index used for its texts throughout, so the order
// matters as much as the contents.
TEST(TextTable, LanguageTable) {
  EXPECT_EQ(L::gameName, "Bruvask");
  EXPECT_EQ(L::listLangShort,
            (std::vector<std::string>{"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"}));
  EXPECT_EQ(L::listLanguage[3], "Deutsche");
  EXPECT_EQ(L::listLanguage[6], "عربى");
  EXPECT_EQ(L::listSupport, std::vector<bool>(11, true));
}

// A broken copy of the real file must fail naming the text and the problem.
struct Slip {
  // Besides describing the slip, this becomes the test's name, so two entries must still differ
  // once other characters are turned into underscores.
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything. Each one edits
  // the parsed copy it is handed.
  void (*edit)(nlohmann::json&);
  const char* mentions[2];
};

// Each entry breaks one thing and lists two pieces of the message it must cause. A single
// translation is named as "menuHigh [DE]", a row of a nested list by its position, as
// "heroInfoHero[3]".
const Slip kSlips[] = {
    {"missing language", [](nlohmann::json& j) { j["texts"]["menuOff"].erase("KR"); }, {"menuOff", "KR"}},
    {"empty text", [](nlohmann::json& j) { j["texts"]["menuHigh"]["DE"] = ""; }, {"menuHigh [DE]", "empty"}},
    {"unclosed tag",
     [](nlohmann::json& j) { j["texts"]["menuNoteRate"]["FR"] = "<color=green>Notez le jeu"; },
     {"menuNoteRate [FR]", "</color>"}},
    {"misspelt closing tag",
     [](nlohmann::json& j) { j["texts"]["menuNoteRate"]["ES"] = "<color=green>Valora</colour> el juego."; },
     {"menuNoteRate [ES]", "</colour>"}},
    {"tag lost",
     [](nlohmann::json& j) { j["texts"]["menuNoteKeys"]["PT"] = "Toque no botão abaixo."; },
     {"menuNoteKeys [PT]", "colour tags"}},
    {"bad colour",
     [](nlohmann::json& j) { j["texts"]["menuNoteRate"]["RU"] = "<color=#12>Оцени</color>"; },
     {"menuNoteRate [RU]", "broken"}},
    {"number lost",
     [](nlohmann::json& j) {
       // The replacement keeps its colour tags closed and loses the number, so the message has to
       // name the missing 5000.
       j["texts"]["playBonusContent"]["JP"] =
           "初回プレイ特典として<color=orange>コイン</color>と<color=green>Outspace SL</color>!";
     },
     {"playBonusContent [JP]", "5000"}},
    {"line break lost",
     [](nlohmann::json& j) { j["texts"]["menuCompititor"]["VN"] = "ĐỐI THỦ (Cần khởi động lại)"; },
     {"menuCompititor [VN]", "line breaks"}},
    {"unknown placeholder",
     [](nlohmann::json& j) { j["texts"]["notifiTitle"]["CN"] = "{game}"; },
     {"notifiTitle [CN]", "{game}"}},
    {"placeholder lost",
     [](nlohmann::json& j) { j["texts"]["notifiTitle"]["CN"] = "跑酷"; },
     {"notifiTitle [CN]", "placeholders"}},
    {"nested entry missing language",
     [](nlohmann::json& j) { j["nested"]["heroInfoHero"][3].erase("SA"); },
     {"heroInfoHero[3]", "SA"}},
    {"nested list short", [](nlohmann::json& j) { j["nested"]["shopPackage"].erase(2); }, {"shopPackage", "3"}},
    {"text missing", [](nlohmann::json& j) { j["texts"].erase("playSaveMe"); }, {"playSaveMe", "missing"}},
    {"unknown text",
     [](nlohmann::json& j) { j["texts"]["menuTapToPlai"] = j["texts"]["menuOff"]; },
     {"menuTapToPlai", "not a text"}},
    {"unknown language", [](nlohmann::json& j) { j["texts"]["menuOn"]["IT"] = "Acceso"; }, {"menuOn", "IT"}},
    {"languages reordered",
     [](nlohmann::json& j) { std::swap(j["languages"][1], j["languages"][2]); },
     {"languages", "order"}},
    {"title changed", [](nlohmann::json& j) { j["gameName"] = "Other"; }, {"gameName", "Bruvask"}},
};

class TextTableSlipTest : public ::testing::TestWithParam<Slip> {};

// Runs once per slip: edits a fresh copy of the real table, loads it as text and expects a
// TextTableError. Loading normally, or failing with a message that lacks the expected words, fails
// the test.
TEST_P(TextTableSlipTest, FailsWithTheTextsName) {
  // The real table goes in first so that there is a filled list to compare with after the failed
  // load.
  LoadRealTable();
  const std::vector<std::string> before = L::menuOff;
  // Parsed anew for each slip, so one edit never carries over into the next case.
  nlohmann::json j = TableJson();
  GetParam().edit(j);
  try {
    L::LoadTableText(j.dump(), "texts.json");
    // FAIL also returns from the test, so a load that went through does not reach the comparison
    // at the end.
    FAIL() << "loaded despite: " << GetParam().what;
  } catch (const bruvask::TextTableError& e) {
    std::string msg = e.what();
    // rfind with position 0 tries a match only at the very start, so this asks whether the message
    // begins with the given file name.
    EXPECT_EQ(msg.rfind("texts.json: ", 0), 0u) << msg;
    for (const char* m : GetParam().mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg;
  }
  EXPECT_EQ(L::menuOff, before);  // a failed load changes nothing
}

INSTANTIATE_TEST_SUITE_P(Slips, TextTableSlipTest, ::testing::ValuesIn(kSlips),
                         [](const ::testing::TestParamInfo<Slip>& slip) {
                           std::string n = slip.param.what;
                           // Test names may hold only letters, digits and underscores, so "missing
                           // language" becomes "missing_language".
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The duplicate is written into the raw text, because a parsed JSON object keeps a single value
// per key and could not hold the name twice.
TEST(TextTable, TextGivenTwiceIsRefused) {
  std::string text = TableText();
  const std::string entry = "\"menuOff\": {";
  size_t at = text.find(entry);
  ASSERT_NE(at, std::string::npos);
  // The empty object lands in front of the real one, giving "menuOff": {}, "menuOff": {...}. The
  // complaint must be about the repeated name.
  text.insert(at, "\"menuOff\": {}, ");
  try {
    L::LoadTableText(text, "texts.json");
    FAIL();
  } catch (const bruvask::TextTableError& e) {
    EXPECT_NE(std::string(e.what()).find("menuOff: given twice"), std::string::npos) << e.what();
  }
}

TEST(TextTable, UnreadableOrMalformedFile) {
  // A path that cannot be opened and a text that breaks off must both arrive as TextTableError, so
  // a caller has one type to catch.
  EXPECT_THROW(L::LoadTable("/nonexistent/texts.json"), bruvask::TextTableError);
  EXPECT_THROW(L::LoadTableText("{\"languages\": [", "x.json"), bruvask::TextTableError);
}

// Not only syntax: a number no double can hold fails in the reader, and still
// names the file.
TEST(TextTable, NumberTooBigNamesTheFile) {
  // Both texts are valid JSON syntax, but a double ends near 1.8e308. The two cases put the number
  // in different sections and with different signs.
  for (const char* text : {"{\"languages\": [1e400]}", "{\"placeholders\": {\"x\": -1e999}}"}) {
    SCOPED_TRACE(text);
    try {
      L::LoadTableText(text, "texts.json");
      // ADD_FAILURE does not return, unlike FAIL, so the second text is still tried when the first
      // one loads.
      ADD_FAILURE() << "loaded";
    } catch (const bruvask::TextTableError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("texts.json: ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("1e"), std::string::npos) << e.what();
    }
  }
}

// CheckTranslation compares a translation with its reference, and an empty result means accepted.
// A comma may replace the decimal point, so 2,0 matches 2.0, but 2,6 does not match 2.5.
TEST(CheckTranslation, AcceptsWhatTranslatorsMayChange) {
  const std::map<std::string, std::string> ph = {{"gameName", "Bruvask"}, {"coinBonusInvite", "300"}};
  struct Case {
    const char* reference;
    const char* text;
    bool ok;
  };
  for (const Case& c : {
           Case{"Weight: 2.0 kg", "Вес: 2,0 кг", true},  // decimal comma
           Case{"({coinBonusInvite} coins)", "(1人につき{coinBonusInvite}コイン)", true},  // a number added
           Case{"<color=green>A</color> b", "b <color=green>A</color>", true},  // tags move with the words
           Case{"<color=#FF8800>A</color>", "<color=#FF8800>Б</color>", true},
           Case{"a < b", "a < b ok", true},  // a lone '<' is not a tag
           Case{"Weight: 2.5 kg", "Вес: 2,6 кг", false},
           Case{"<color=green>A</color>", "<color=lime>A</color>", false},
           Case{"x", "<color=green>x</color></color>", false},
           Case{"{gameName}", "{gameName} {gameName}", false},
       }) {
    EXPECT_EQ(bruvask::CheckTranslation(c.reference, c.text, ph).empty(), c.ok) << c.text;
  }
}

// Font entries follow the language order, so 6 is Arabic, 7 to 9 are Japanese, Korean and Chinese,
// and 10 is Vietnamese.
TEST(Fonts, NotoFacesPerLanguage) {
  bruvask::FontLists f = bruvask::NotoFontLists();
  ASSERT_EQ(f.a.size(), 11u);
  ASSERT_EQ(f.b.size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_TRUE(f.a[i].main.bold) << i;
    EXPECT_FALSE(f.b[i].main.bold) << i;
  }
  EXPECT_NE(f.a[6].main.file.find("NotoSansArabic-Bold.ttf"), std::string::npos);
  ASSERT_TRUE(f.a[6].latinFallback.has_value());
  EXPECT_NE(f.b[7].main.file.find("NotoSansCJK-Regular.ttc"), std::string::npos);
  // The three languages share one .ttc collection, so the file name cannot tell them apart and the
  // face index has to.
  EXPECT_EQ(f.b[7].main.faceIndex, 0);  // Japanese
  EXPECT_EQ(f.b[8].main.faceIndex, 1);  // Korean
  EXPECT_EQ(f.b[9].main.faceIndex, 2);  // Simplified Chinese
  EXPECT_NE(f.b[10].main.file.find("NotoSans-Regular.ttf"), std::string::npos);  // Vietnamese
  EXPECT_FALSE(f.b[10].latinFallback.has_value());
  // The engine font a widget gets leads with the same face.
  for (size_t i : {0u, 6u, 8u}) {
    SCOPED_TRACE(i);
    std::shared_ptr<engine::Font> font = f.a[i].EngineFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Primary().Path(), f.a[i].main.file);
    EXPECT_EQ(font->Primary().FaceIndex(), f.a[i].main.faceIndex);
  }
  EXPECT_EQ(f.b[9].script, engine::FontScript::ChineseSimplified);
  EXPECT_EQ(f.b[9].weight, engine::FontWeight::Regular);

  L::SetFonts(f);
  EXPECT_EQ(L::listFontLangA[9], f.a[9]);
  // Dropping one entry leaves the two lists at eleven and ten, which SetFonts must refuse.
  f.b.pop_back();
  EXPECT_THROW(L::SetFonts(f), bruvask::TextTableError);
}

}  // namespace
}  // namespace bruvask_test
