// The settings box, the language list and the rate box as a player meets them in the
// headless game: taps and drags through the real UI, values read back after a
// restart, texts and fonts compared with the text table.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/name_contracts.h"
#include "engine/platform/platform.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/dressing/qelto_curved_manager.h"
#include "game/state/game_settings.h"
#include "game/state/languages.h"
#include "game/text/qelto_localization.h"
#include "game/ui/pop_pause_game.h"
#include "game/ui/pop_setting.h"
#include "tests/game/run/run_fixture.h"

using bruvask::Modules;
using bruvask::QeltoLocalization;
using bruvask::StatusGame;
using engine::GameObject;
using engine::Vec2;

namespace {

using Texts = std::vector<std::string>;

// Helpers for acting as a player does. Restart replaces the host, so objects are looked up again
// through Page() each time, and a pointer taken before a restart must not be used after it.
class Settings : public testing_support::RunFixture {
 protected:
  static engine::Rect ScreenRect(GameObject* g) { return g->GetComponent<engine::RectTransform>()->ScreenRect(); }
  static Vec2 Centre(GameObject* g) { return ScreenRect(g).Center(); }
  // A missing child is recorded as a failure but the test goes on with null. TapOn stops at null,
  // while ScreenRect would dereference it.
  GameObject* Find(GameObject* root, const char* name) {
    GameObject* g = root ? root->FindChild(name) : nullptr;
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
  GameObject* Box() const { return Page()->mesSetting; }
  GameObject* List() const { return Page()->listLanguageBox; }
  bruvask::PopSetting* Pop() const { return Box()->GetComponent<bruvask::PopSetting>(); }
  // The asserts leave only this helper, not the calling test. The extra frame after the tap lets
  // its effect settle before the caller looks.
  void TapOn(GameObject* g) {
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->ActiveInHierarchy()) << g->Name();
    Tap(Centre(g));
    Frame();
  }
  void OpenSettings() {
    TapOn(Find(Page()->containUIMenu, "ButtonSetting"));
    ASSERT_TRUE(Box()->ActiveInHierarchy());
  }
  void OpenList() {
    TapOn(Find(Box(), "ButtonLanguage"));
    ASSERT_TRUE(List()->ActiveInHierarchy());
  }
  // The row of a language in the open list.
  GameObject* Row(int language) {
    // Inactive children are passed over, since Content may hold rows that are not on offer. With
    // no match the result is null, which TapOn reports as a failure.
    for (GameObject* row : Find(List(), "Content")->Children())
      if (auto* b = row->GetComponent<bruvask::NewBtnLanguage>(); b && row->ActiveSelf() && b->indexLang == language)
        return row;
    return nullptr;
  }
  void PressEscape() {
    // Press and release each get their own BeginFrame and step, so the game sees the key go down
    // in one frame and up in a later one.
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::Key::Escape, true);
    host->StepFrame();
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::Key::Escape, false);
    host->StepFrame();
    Frame();
  }
  // A new start of the program on the same data folder, up to the menu.
  void Restart() {
    // The order matters: the old host is gone before the static values are reset, and the new one
    // starts after that. A setting seen afterwards can then only come from the data folder, not
    // from leftover memory.
    host.reset();
    engine::Input::Reset();
    Modules::RestoreInitialValues();
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    // Waits for the page for at most 1200 frames, so a start that hangs becomes a failed assert
    // and not an endless loop.
    for (int i = 0; i < 1200 && !Page(); ++i) Frame();
    ASSERT_NE(Page(), nullptr);
    Frames(5);
  }
  static std::string Shown(const engine::Text* t) { return t ? t->text : "<none>"; }
};

// Every setting's button changes its value, shows it, and the value is there after a restart.
TEST_F(Settings, EveryButtonChangesShowsAndSavesItsSetting) {
  struct Case {
    const char* button;
    // Points at a static of Modules, so it stays valid across Restart although the host is
    // replaced.
    int* field;
    int start;
    // The list begins after the first tap, and its last value differs from the start value, so the
    // check after the restart cannot pass on the start value.
    std::vector<int> after;  // the value after each tap
    std::function<const Texts&(int)> shows;
    // A pointer to member and not to a label, because each restart brings a new PopSetting. It is
    // applied to whatever Pop() returns at that moment.
    engine::Text* bruvask::PopSetting::*value;
  };
  using T = QeltoLocalization;
  auto onOff = [](int v) -> const Texts& { return v == 1 ? T::menuOn : T::menuOff; };
  const Case cases[] = {
      {"ButtonVolumeBG", &Modules::volumeBackground, 1, {0, 1, 0}, onOff, &bruvask::PopSetting::valueVolumeBG},
      {"ButtonVolumeAT", &Modules::volumeAction, 1, {0, 1, 0}, onOff, &bruvask::PopSetting::valueVolumeAT},
      // 2 -> 1 -> 0 -> 2: Low, then Medium, High, Low.
      {"ButtonReducedEffect",
       &Modules::reducedEffect,
       2,
       {1, 0, 2, 1},
       [](int v) -> const Texts& { return v == 2   ? T::menuLow
                                          : v == 1 ? T::menuMedium
                                                   : T::menuHigh; },
       &bruvask::PopSetting::valueReducedEffect},
      {"ButtonCountryEnemy",
       &Modules::countryEnemy,
       1,
       {0, 1, 0},
       [](int v) -> const Texts& { return v == 1 ? T::menuCountry : T::menuFriend; },
       &bruvask::PopSetting::valueCountryEnemy},
      {"ButtonCurvedWorld", &Modules::curvedWorld, 1, {0, 1, 0}, onOff, &bruvask::PopSetting::valueCurvedWorld},
  };
  for (const Case& c : cases) {
    *c.field = c.start;
    // The field is set before the box opens, so the first label check covers showing a value that
    // was already there.
    OpenSettings();
    EXPECT_EQ(Shown(Pop()->*c.value), bruvask::Localized(c.shows(c.start))) << c.button << " on opening";
    for (int expected : c.after) {
      TapOn(Find(Box(), c.button));
      EXPECT_EQ(*c.field, expected) << c.button;
      EXPECT_EQ(Shown(Pop()->*c.value), bruvask::Localized(c.shows(expected))) << c.button;
    }
    // Besides testing the save, this leaves the box closed for the next case, whose OpenSettings
    // needs the menu's button.
    Restart();
    EXPECT_EQ(*c.field, c.after.back()) << c.button << " after a restart";
  }
}

TEST_F(Settings, MusicButtonStopsAndRestartsTheMenuLoopAtOnce) {
  OpenSettings();
  // The source sits on the page's own object, so the same pointer serves for both taps. The button
  // is judged by volume: zero when off, above zero when on.
  auto* music = Page()->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_GT(music->Volume(), 0);
  TapOn(Find(Box(), "ButtonVolumeBG"));
  EXPECT_EQ(music->Volume(), 0);
  TapOn(Find(Box(), "ButtonVolumeBG"));
  EXPECT_GT(music->Volume(), 0);
}

// A drag along the slider moves the swipe thresholds of the page at once and is saved.
TEST_F(Settings, SensitivitySliderReachesTheSwipeThresholdsAtOnce) {
  OpenSettings();
  GameObject* slider = Find(Box(), "SliderSensitivity");
  const engine::Rect r = ScreenRect(slider);
  struct Case {
    float at;      // share of the slider's width
    int expected;  // the stored setting
  };
  for (const Case& c : {Case{0, 0}, Case{1, 100}, Case{0.5f, 50}, Case{0.9f, 90}, Case{0.1f, 10}}) {
    // The point is measured from the slider's left edge, so a share of 0 or 1 lies exactly on an
    // end and must still count as a hit.
    const Vec2 p{r.x + r.width * c.at, r.y + r.height / 2};
    engine::Input::BeginFrame();
    engine::Input::PointerPress(p);
    host->StepFrame();
    engine::Input::BeginFrame();
    engine::Input::PointerRelease(p);
    host->StepFrame();
    // The stored value is a whole number from 0 to 100, and one step of rounding from the
    // pointer's place is allowed.
    EXPECT_NEAR(Modules::valueSensitivity, c.expected, 1) << c.at;
    // Higher sensitivity means a shorter swipe: 0 gives 50 + 10 = 60, 50 gives 50, and 100 gives
    // 50 - 10 = 40. It is worked out from the stored value, so the one step allowed above does not
    // upset it.
    const float threshold = 50 + static_cast<float>(engine::RoundToInt((50.0f - Modules::valueSensitivity) / 5.0f));
    EXPECT_FLOAT_EQ(Page()->minSwipeDistX, threshold) << c.at;
    EXPECT_FLOAT_EQ(Page()->minSwipeDistY, threshold) << c.at;
  }
  const int kept = Modules::valueSensitivity;
  Restart();
  EXPECT_EQ(Modules::valueSensitivity, kept);
  OpenSettings();
  // The slider itself runs from 0 to 1, hence the division by 100.
  EXPECT_FLOAT_EQ(Pop()->sliderSensitivity->Value(), static_cast<float>(kept) / 100) << "the slider shows it";
}

TEST_F(Settings, SliderValuesRoundHalvesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // 0.125 and 0.375 are exact in binary, so times 100 they are true halves: 12.5 goes down to the
  // even 12 and 37.5 up to the even 38. The other two are ordinary rounding near the ends.
  for (const Case& c : {Case{0.125f, 12}, Case{0.375f, 38}, Case{0.004f, 0}, Case{0.996f, 100}}) {
    Pop()->SliderSensitivity(c.value);
    EXPECT_EQ(Modules::valueSensitivity, c.expected) << c.value;
  }
}

// --- The language list ---------------------------------------------------------------

// Every text of the table, by its English entry, with the entry of another language.
std::vector<const Texts*> AllLists() {
  std::vector<const Texts*> lists;
#define TEXT_LIST(name) lists.push_back(&QeltoLocalization::name);
// Expands to nothing, so nested lists are left out of the search. It must still be defined,
// because the .inc uses both macros.
#define NESTED_TEXT_LIST(name, entries)
#include "game/text/text_lists.inc"
#undef TEXT_LIST
#undef NESTED_TEXT_LIST
  return lists;
}

// The visible labels under root that still show an English text where the language
// has its own.
std::vector<std::string> LeftInEnglish(GameObject* root, int language) {
  std::vector<std::string> left;
  const std::vector<const Texts*> lists = AllLists();
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    // An inactive object ends the walk for its whole branch, so hidden labels are not reported. An
    // inactive root would give an empty result.
    if (!g->ActiveSelf()) return;
    // Only a label equal to a whole English entry counts. Where the language's entry is the same
    // as the English one there is nothing to tell apart, so it is skipped.
    if (auto* t = g->GetComponent<engine::Text>(); t && !t->text.empty())
      for (const Texts* list : lists)
        if (list->size() > static_cast<size_t>(language) && t->text == (*list)[0] &&
            (*list)[static_cast<size_t>(language)] != (*list)[0])
          left.push_back(engine::ObjectPath(g) + ": " + t->text);
    for (GameObject* c : g->Children()) walk(c);
  };
  walk(root);
  return left;
}

TEST_F(Settings, AChoiceOfLanguageChangesEveryVisibleTextAtOnceAndIsSaved) {
  struct Case {
    const char* code;
  };
  for (const Case& c : {Case{"JP"}, Case{"RU"}, Case{"SA"}}) {
    const int k = bruvask::LanguageIndexOf(c.code);
    ASSERT_GE(k, 0);
    OpenSettings();
    OpenList();
    // Holds for the later cases only because each one ends by choosing English again.
    EXPECT_EQ(Shown(Pop()->textTitle), QeltoLocalization::menuSetting[0]) << "English before the choice";
    TapOn(Row(k));
    EXPECT_FALSE(List()->ActiveInHierarchy()) << "the list closes on a choice";
    ASSERT_TRUE(Box()->ActiveInHierarchy()) << "back in the settings box";
    EXPECT_EQ(Modules::indexLanguage, k);
    const size_t i = static_cast<size_t>(k);
    EXPECT_EQ(Shown(Pop()->textTitle), QeltoLocalization::menuSetting[i]);
    EXPECT_EQ(Shown(Pop()->valueLanguage), QeltoLocalization::listLangShort[i]);
    EXPECT_EQ(Pop()->iconFlag->sprite, QeltoLocalization::listIconLang[i]);
    // The font is compared as well as the words, since a text in a new script needs the face that
    // can draw it.
    EXPECT_EQ(Pop()->textTitle->font, QeltoLocalization::listFontLangA[i].EngineFont()) << "the language's font";
    EXPECT_EQ(Shown(Page()->textTapToPlay), QeltoLocalization::menuTapToPlay[i]);
    EXPECT_EQ(Page()->textTapToPlay->font, QeltoLocalization::listFontLangA[i].EngineFont());
    // Comparing with an empty list, and not just asking for empty(), makes a failure print the
    // paths and texts still in English.
    EXPECT_EQ(LeftInEnglish(Page()->containUIMenu, k), std::vector<std::string>{}) << c.code;
    EXPECT_EQ(LeftInEnglish(Box(), k), std::vector<std::string>{}) << c.code;
    // The pause card is closed, and still speaks the new language when it opens.
    auto* pause = Page()->mesPauseGame->GetComponent<bruvask::PopPauseGame>();
    EXPECT_EQ(Shown(pause->textGoHome), QeltoLocalization::playGoHome[i]);
    Restart();
    EXPECT_EQ(Modules::indexLanguage, k) << "saved";
    EXPECT_EQ(Shown(Page()->textTapToPlay), QeltoLocalization::menuTapToPlay[i]);
    // Back to English for the next case.
    OpenSettings();
    // Choosing English closes the list and leaves the settings box open, so a single Escape brings
    // the next case back to the menu.
    OpenList();
    TapOn(Row(0));
    PressEscape();
  }
}

TEST_F(Settings, TheListHasOneRowPerSupportedLanguageAndNoOther) {
  // No restart happens in this test, so the pointer stays good for all the cases.
  auto* list = List()->GetComponent<bruvask::PopListLanguage>();
  struct Case {
    std::vector<int> unsupported;
  };
  // An unsupported first language is the case where the row template is at stake.
  for (const Case& c : {Case{{}}, Case{{0}}, Case{{0, 1, 7}}, Case{{10}}}) {
    // The previous case switched languages off in this same object, so the full list is put back
    // first. Both changes come before the list is opened.
    list->listSupport = QeltoLocalization::listSupport;
    for (int k : c.unsupported) list->listSupport[static_cast<size_t>(k)] = false;
    OpenSettings();
    OpenList();
    std::vector<int> rows;
    for (GameObject* row : Find(List(), "Content")->Children())
      if (row->ActiveSelf()) rows.push_back(row->GetComponent<bruvask::NewBtnLanguage>()->indexLang);
    // Rows are compared in the order they stand in, so a row in the wrong place fails as well as a
    // missing or extra one.
    std::vector<int> expected;
    for (int k = 0; k < bruvask::kLanguageCount; ++k)
      if (std::find(c.unsupported.begin(), c.unsupported.end(), k) == c.unsupported.end()) expected.push_back(k);
    EXPECT_EQ(rows, expected) << "rows shown, by language";
    // The language in use stands out.
    for (GameObject* row : Find(List(), "Content")->Children()) {
      if (!row->ActiveSelf()) continue;
      // Both sides are yes or no, so this checks two things: the row in use has the chosen colour
      // and the others do not. When language 0 is in use but unsupported, no row shown may have
      // it.
      EXPECT_EQ(row->GetComponent<engine::Image>()->color == list->colorChosen,
                row->GetComponent<bruvask::NewBtnLanguage>()->indexLang == Modules::indexLanguage);
    }
    // Every row shows its own language's name, and a tap picks that one.
    for (GameObject* row : Find(List(), "Content")->Children()) {
      if (!row->ActiveSelf()) continue;
      const int k = row->GetComponent<bruvask::NewBtnLanguage>()->indexLang;
      EXPECT_EQ(Shown(row->FindChild("Name")->GetComponent<engine::Text>()),
                QeltoLocalization::listLanguage[static_cast<size_t>(k)]);
    }
    if (!c.unsupported.empty()) {
      // A choice sent for a language the list does not offer changes nothing.
      Modules::indexLanguage = 2;
      // The index was just set to 2, a language none of the cases switches off, so a refused
      // choice is clearly told from an accepted one.
      list->ChangeLanguage(c.unsupported.front());
      EXPECT_EQ(Modules::indexLanguage, 2);
      Modules::indexLanguage = 0;
    }
    // One press per pop-up, the list first because it lies on top. The next case needs the menu
    // free to open the box again.
    PressEscape();  // the list
    PressEscape();  // the box
    EXPECT_FALSE(Box()->ActiveInHierarchy());
  }
}

TEST_F(Settings, BackClosesOnlyThePopUpOnTop) {
  OpenSettings();
  OpenList();
  PressEscape();
  EXPECT_FALSE(List()->ActiveInHierarchy());
  EXPECT_TRUE(Box()->ActiveInHierarchy()) << "the box under the list stays";
  PressEscape();
  EXPECT_FALSE(Box()->ActiveInHierarchy());
  // A few idle frames would reveal a key press that closed the box and was then taken a second
  // time by the menu, where Escape opens it.
  Frames(3);
  EXPECT_FALSE(Box()->ActiveInHierarchy()) << "the same key does not open it again";
  PressEscape();
  EXPECT_TRUE(Box()->ActiveInHierarchy()) << "in the menu, back opens the settings";
}

// On a landscape screen the box is shrunk to fit, and its buttons still take their taps.
TEST_F(Settings, OnAShortScreenTheBoxFitsAndItsButtonsWork) {
  host->Platform().SetScreenSize({800, 480});
  Frames(3);
  OpenSettings();
  // Frames are given for the layout before the rectangle is read, as the box is measured right
  // after.
  Frames(2);
  GameObject* panel = Find(Box(), "Panel");
  const engine::Rect screen{0, 0, 800, 480};
  const engine::Rect r = ScreenRect(panel);
  EXPECT_GE(r.y, screen.y);
  EXPECT_LE(r.y + r.height, screen.height) << "the whole box is on the screen";
  // Starts at 0, so one tap wraps round to 2. The new value shows that the tap reached the button
  // at its shrunken place.
  Modules::reducedEffect = 0;
  TapOn(Find(Box(), "ButtonReducedEffect"));
  EXPECT_EQ(Modules::reducedEffect, 2);
  OpenList();
  Frame();  // laid out shrunk
  TapOn(Row(bruvask::LanguageIndexOf("DE")));
  EXPECT_EQ(Modules::indexLanguage, bruvask::LanguageIndexOf("DE"));
}

TEST_F(Settings, PrivacyLinkOpensThroughTheLinkOpenerAndQuitQuits) {
  OpenSettings();
  TapOn(Find(Box(), "ButtonPrivacyPolicy"));
  ASSERT_FALSE(host->Platform().OpenedUrls().empty());
  EXPECT_EQ(host->Platform().OpenedUrls().back(), std::string(bruvask::settings::kPrivacyPolicyUrl));
  // Checks the link against the platform's own rule for allowed addresses, so changing the
  // constant to one it refuses fails here.
  EXPECT_TRUE(engine::Platform::IsAllowedUrl(host->Platform().OpenedUrls().back()));
  // Quit must not be requested yet, so that the later check can be put down to the quit button
  // alone.
  EXPECT_FALSE(host->Platform().QuitRequested());
  TapOn(Find(Box(), "ButtonQuitGame"));
  EXPECT_TRUE(host->Platform().QuitRequested());
}

// --- The curved world ---------------------------------------------------------------

TEST_F(Settings, CurvedWorldOffLaysTheWorldFlatAndOnBendsItAgain) {
  // A reference into the world's settings, so later reads show the current bend without fetching
  // it again.
  engine::WorldBend& bend = engine::RenderSettings::Of(host->World()).bend;
  StartRun();
  Seconds(4);
  EXPECT_FALSE(bend.IsFlat()) << "the world bends while running";
  auto* curve = host->World().FindActive("CurvedWorld")->GetComponent<bruvask::QeltoCurvedManager>();
  ASSERT_NE(curve, nullptr);
  // A copy, unlike the reference above, so it keeps the old values for comparison three seconds
  // later.
  const engine::WorldBend before = bend;
  Seconds(3);
  // A change on either axis is enough, as one of them may happen to stand still. The limits after
  // it hold for both.
  EXPECT_TRUE(bend.horizontalBend != before.horizontalBend || bend.verticalBend != before.verticalBend)
      << "and the bend changes with the run";
  EXPECT_GE(bend.horizontalBend, curve->minXBend);
  EXPECT_LE(bend.horizontalBend, curve->maxXBend);
  EXPECT_GE(bend.verticalBend, curve->minYBend);
  EXPECT_LE(bend.verticalBend, curve->maxYBend);

  // Switched off (as the settings button does): flat at once, and flat while the run goes on.
  Modules::curvedWorld = 1;
  // The method is called directly because a run is under way, and it flips the setting, which is
  // why the value was put to 1 first.
  Pop()->ButtonCurvedWorld();
  EXPECT_EQ(Modules::curvedWorld, 0);
  // The first pass looks at the very moment of switching off, the next two after one and two
  // seconds of running, when a curve still at work would have moved the bend.
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(bend.horizontalBend, 0);
    EXPECT_EQ(bend.verticalBend, 0);
    EXPECT_EQ(bend.horizontalBias, 0);
    EXPECT_EQ(bend.verticalBias, 0);
    Seconds(1);
  }
  // The second call flips the setting on again. The bend must start from originYBend at once,
  // before time has passed.
  Pop()->ButtonCurvedWorld();
  EXPECT_EQ(bend.verticalBend, curve->originYBend) << "on again, from the scene's bend";
  Seconds(2);
  EXPECT_FALSE(bend.IsFlat());
}

TEST_F(Settings, CurvedWorldSavedOffStartsFlat) {
  // Set to on first, so that the one tap surely ends at off.
  Modules::curvedWorld = 1;
  OpenSettings();
  TapOn(Find(Box(), "ButtonCurvedWorld"));
  Restart();
  ASSERT_EQ(Modules::curvedWorld, 0);
  // Taken only after the restart, since the earlier world went away with its host.
  engine::WorldBend& bend = engine::RenderSettings::Of(host->World()).bend;
  EXPECT_TRUE(bend.IsFlat());
  StartRun();
  Seconds(3);
  EXPECT_TRUE(bend.IsFlat()) << "the curve never changes with the setting off";
}

// --- The rate box ---------------------------------------------------------------------

TEST_F(Settings, TheRatePromptComesAtTheThirdStartUntilRated) {
  // Waits before looking, so each call also moves the game on by 1.5 seconds, enough for the
  // prompt to come up by itself.
  auto rateShown = [&] {
    Seconds(1.5f);
    return Page()->rateBox->ActiveInHierarchy();
  };
  // This fixture's start was the first.
  EXPECT_EQ(Modules::totalUseGame, 1);
  EXPECT_FALSE(rateShown()) << "first start";
  Restart();
  EXPECT_FALSE(rateShown()) << "second start";
  Restart();
  // The restart resets the static counter, so reaching 3 shows that the number of starts is saved
  // and read back.
  EXPECT_EQ(Modules::totalUseGame, 3);
  ASSERT_TRUE(rateShown()) << "third start";
  auto* rate = Page()->rateBox->GetComponent<bruvask::PopRate>();
  EXPECT_EQ(Shown(rate->textTitle), bruvask::Localized(QeltoLocalization::menuRate));
  EXPECT_EQ(Shown(rate->textNote), bruvask::Localized(QeltoLocalization::menuNoteRate));
  // Closing it without rating: it comes again at the next start.
  TapOn(Find(Page()->rateBox, "ButtonClose"));
  EXPECT_FALSE(Page()->rateBox->ActiveInHierarchy());
  // Closing the box must not open the store page, which only the rate button does.
  EXPECT_TRUE(host->Platform().OpenedUrls().empty());
  Restart();
  ASSERT_TRUE(rateShown()) << "fourth start, not rated yet";
  TapOn(Find(Page()->rateBox, "ButtonRate"));
  EXPECT_FALSE(Page()->rateBox->ActiveInHierarchy());
  // Exactly one link, so a single tap does not open the store twice. The restart before it gave a
  // new host with its own record of opened links.
  ASSERT_EQ(host->Platform().OpenedUrls().size(), 1u);
  EXPECT_EQ(host->Platform().OpenedUrls()[0],
            std::string(bruvask::settings::kStoreLinkPrefix) + std::string(bruvask::settings::kApplicationId));
  EXPECT_EQ(Modules::clickRate, 1);
  // The reset wipes clickRate from memory, so the prompt stays away only if the rating was saved.
  Restart();
  EXPECT_FALSE(rateShown()) << "rated: never again";
}

}  // namespace
