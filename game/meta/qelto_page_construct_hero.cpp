// The hero and hoverboard chooser.
//
// Prices come from the catalogue's whole-coin fields, never from the label: the
// label is display text ("SELECTED", a language's own words, a number with spaces)
// and reading a price back from it could make a purchase cost nothing or pay coins.
#include "game/meta/qelto_page_construct_hero.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/name_contracts.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dressing/qelto_change_image_click.h"
#include "game/dressing/scene_dressing.h"
#include "game/run/hero/hero_catalogue.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/hero/qelto_skis_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

using engine::GameObject;
using engine::Vec3;
using T = QeltoLocalization;

// Names through which other objects and delayed calls reach the page. The two ResetValueOrigin
// methods are here because Invoke finds them by name.
void QeltoPageConstructHero::RegisterMethods(engine::MethodTable<QeltoPageConstructHero>& t) {
  t.Add("CallStart", &QeltoPageConstructHero::CallStart);
  t.Add("ChangeAllLanguage", &QeltoPageConstructHero::ChangeAllLanguage);
  t.Add("ButtonBuyHeroClick", &QeltoPageConstructHero::ButtonBuyHeroClick);
  t.Add("ButtonBuySkisClick", &QeltoPageConstructHero::ButtonBuySkisClick);
  t.Add("ButtonHeroClick", &QeltoPageConstructHero::ButtonHeroClick);
  t.Add("ButtonSkisClick", &QeltoPageConstructHero::ButtonSkisClick);
  t.Add("ButtonCoinHeroClick", &QeltoPageConstructHero::ButtonCoinHeroClick);
  t.Add("ButtonCoinSkisClick", &QeltoPageConstructHero::ButtonCoinSkisClick);
  t.Add("ButtonPlayClick", &QeltoPageConstructHero::ButtonPlayClick);
  t.Add("ButtonRankClick", &QeltoPageConstructHero::ButtonRankClick);
  t.Add("ButtonGoHomeClick", &QeltoPageConstructHero::ButtonGoHomeClick);
  t.Add("ResetValueOriginHero", &QeltoPageConstructHero::ResetValueOriginHero);
  t.Add("ResetValueOriginSkis", &QeltoPageConstructHero::ResetValueOriginSkis);
}

void QeltoPageConstructHero::RegisterReferences(engine::ReferenceList<QeltoPageConstructHero>& r) {
  r.Add(&QeltoPageConstructHero::textKey);
  r.Add(&QeltoPageConstructHero::textCoin);
  r.Add(&QeltoPageConstructHero::textHighScore);
  r.Add(&QeltoPageConstructHero::textValueHero);
  r.Add(&QeltoPageConstructHero::textValueSkis);
  r.Add(&QeltoPageConstructHero::textNoteHero);
  r.Add(&QeltoPageConstructHero::textNoteSkis);
  r.Add(&QeltoPageConstructHero::panelBuyHero);
  r.Add(&QeltoPageConstructHero::panelBuySkis);
  r.Add(&QeltoPageConstructHero::itemTempHero);
  r.Add(&QeltoPageConstructHero::itemTempSkis);
  r.Add(&QeltoPageConstructHero::contentHero);
  r.Add(&QeltoPageConstructHero::contentSkis);
  r.Add(&QeltoPageConstructHero::iconHeroSale);
  r.Add(&QeltoPageConstructHero::iconSkisSale);
  r.Add(&QeltoPageConstructHero::textCharactersA);
  r.Add(&QeltoPageConstructHero::textCharactersB);
  r.Add(&QeltoPageConstructHero::textHoverboardA);
  r.Add(&QeltoPageConstructHero::textHoverboardB);
  r.Add(&QeltoPageConstructHero::textPlay);
  r.Add(&QeltoPageConstructHero::heroChooseShow);
}

void QeltoPageConstructHero::DeclareNames(engine::NameUses<QeltoPageConstructHero>& n) {
  // The delayed calls that end the "not enough" messages on the two tabs.
  n.Invokes({"ResetValueOriginHero", "ResetValueOriginSkis"});
  n.FindsChild([](const QeltoPageConstructHero& p) { return p.itemTempHero; }, "Sale");
  n.FindsChild([](const QeltoPageConstructHero& p) { return p.itemTempSkis; }, "Sale");
  n.FindsChild([](const QeltoPageConstructHero& p) { return p.itemTempHero; }, "ThumbCamera");
  n.FindsChild([](const QeltoPageConstructHero& p) { return p.itemTempSkis; }, "ThumbCamera");
  // This is the results page's own CallStart, sent by ButtonRankClick, not the method of that name
  // in this class. The lookup takes the same path as the click and gives null when there is no
  // results page.
  n.MaySend("CallStart", [](const QeltoPageConstructHero&) -> const GameObject* {
    GameObject* results = Modules::containAchievement.Get();
    return results ? results->FindChild("MainCamera") : nullptr;
  });
}

namespace {

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// The sale badge at full strength, or nothing to see.
void ShowBadge(engine::Image* img, const SpriteRef& badge) {
  if (!img) return;
  img->sprite = badge;
  img->color = badge ? engine::Color::White() : engine::Color::Clear();
}

// The label of a hero or board: its price, or its state when owned.
std::string ValueText(int price, const std::string& code, const std::string& inUse,
                      const std::vector<std::string>& owned) {
  // The hero or board in use is tested before the owned list, since it may stand in that list too
  // and would otherwise read as merely unlocked.
  if (code == inUse) return Localized(T::heroSelected);
  if (std::find(owned.begin(), owned.end(), code) != owned.end()) return Localized(T::heroUnlocked);
  return std::to_string(price);
}

// Decides whether ButtonCoinHeroClick and ButtonCoinSkisClick take coins or just switch the
// choice.
bool Owns(const std::vector<std::string>& owned, const std::string& code) {
  return std::find(owned.begin(), owned.end(), code) != owned.end();
}

}  // namespace

// Prepares the page each time it is called: language and fonts, label colours, totals, stored
// choices, then the heroes tab. The stored codes are checked before they are copied, so the page
// starts from the corrected ones.
void QeltoPageConstructHero::CallStart() {
  ChangeAllLanguage();
  // Kept so that ResetValueOriginHero can give the label its colour back after an error message
  // has changed it.
  if (textValueHero) colorOriginButBuyHero = textValueHero->color;
  if (textValueSkis) colorOriginButBuySkis = textValueSkis->color;
  ShowTotals();
  // A stored choice the catalogue does not hold would show no preview and no label;
  // corrected, the menu builds the hero it now names when the player goes back.
  if (CheckChosenCodes()) Modules::statusGame = StatusGame::over;
  // codeHeroChoose is the hero being looked at and Modules::codeHeroUse the one the game plays
  // with. Browsing changes the first; ButtonCoinHeroClick copies it into the second. Boards work
  // the same way.
  codeHeroChoose = Modules::codeHeroUse;
  codeSkisChoose = Modules::codeSkisUse;
  SetText(textHighScore, std::to_string(engine::RoundToInt(Modules::totalScore)));
  // Opens on the heroes without the click sound, as no button was pressed.
  ButtonBuyHeroClick(false);
}

void QeltoPageConstructHero::ShowTotals() {
  SetText(textKey, std::to_string(Modules::totalKey));
  SetText(textCoin, std::to_string(Modules::totalCoin));
}

// Sets text and font on the fixed labels, but just the font on the note and value labels: their
// text depends on the hero or board shown and is written by LoadHeroChoose and LoadSkisChoose.
void QeltoPageConstructHero::ChangeAllLanguage() {
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  auto font = [&](engine::Text* t, bool noteFont) {
    const auto& list = noteFont ? T::listFontLangB : T::listFontLangA;
    if (t && i < list.size()) ApplyFont(t, list[i]);
  };
  auto label = [&](engine::Text* t, const std::vector<std::string>& text) {
    font(t, false);
    SetText(t, Localized(text));
  };
  label(textPlay, T::menuPlay);
  label(textCharactersA, T::heroCharacters);
  label(textCharactersB, T::heroCharacters);
  label(textHoverboardA, T::heroHoverboard);
  label(textHoverboardB, T::heroHoverboard);
  font(textNoteHero, true);
  font(textNoteSkis, true);
  font(textValueHero, false);
  font(textValueSkis, false);
}

void QeltoPageConstructHero::Update() {
  if (engine::Input::BackPressed()) {
    // Used up before the page changes, since ButtonGoHomeClick switches the main game on and the
    // same press could be read there.
    engine::Input::UseBackPress();
    ButtonGoHomeClick();
  }
}

// --- Tabs and strips ------------------------------------------------------------------

void QeltoPageConstructHero::ButtonBuyHeroClick(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
  SetActiveIf(panelBuyHero, true);
  SetActiveIf(panelBuySkis, false);
  // This just clears the strip and starts its building, which FixedUpdate carries on; the preview
  // on the next line is built at once.
  LoadListHero();
  LoadHeroChoose();
}

// Unlike the heroes tab, this keeps the hero already on show and lets LoadSkisChoose put it on the
// chosen board.
void QeltoPageConstructHero::ButtonBuySkisClick(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
  SetActiveIf(panelBuySkis, true);
  SetActiveIf(panelBuyHero, false);
  LoadListSkis();
  LoadSkisChoose();
}

namespace {
void ClearStrip(GameObject* strip) {
  if (!strip) return;
  engine::World& w = strip->GetWorld();
  // A copy of the child list, so destroying tiles does not disturb the walk.
  const std::vector<GameObject*> old = strip->Children();
  for (GameObject* c : old) w.Destroy(c);
}
}  // namespace

// Starts a build: runLoadListHero is the next hero to place and mesLoadListHero says that work
// remains. A call in the middle of a build starts over from the first hero, so the strip does not
// get a tile twice.
void QeltoPageConstructHero::LoadListHero() {
  ClearStrip(contentHero);
  runLoadListHero = 0;
  mesLoadListHero = true;
}

// The boards have their own counter and flag, so both strips can be under construction at once.
void QeltoPageConstructHero::LoadListSkis() {
  ClearStrip(contentSkis);
  runLoadListSkis = 0;
  mesLoadListSkis = true;
}

// Builds at most one tile per strip in each fixed step, because a tile brings a model, a camera
// and a render target. A list of ten takes ten steps, and the eleventh sets the scroll and ends
// the build.
void QeltoPageConstructHero::FixedUpdate() {
  for (int pass = 0; pass < 2; ++pass) {
    const bool hero = pass == 0;
    // A reference, so that clearing building further down clears the strip's own flag; next works
    // on the strip's counter in the same way.
    bool& building = hero ? mesLoadListHero : mesLoadListSkis;
    if (!building) continue;
    int& next = hero ? runLoadListHero : runLoadListSkis;
    const std::vector<ObjectRef>& list = hero ? Modules::listHeroUse : Modules::listSkisUse;
    if (next < static_cast<int>(list.size())) {
      BuildTile(hero, next);
      ++next;
      continue;
    }
    // The whole list has been gone through by now, so BuildTile has met the chosen tile if it is
    // there, and its index can pick the scroll position. An index outside the scroll table leaves
    // the strip where it is.
    building = false;
    GameObject* strip = hero ? contentHero : contentSkis;
    const std::vector<float>& scroll = hero ? valueScrollHero : valueScrollSkis;
    const int index = hero ? indexChooseHero : indexChooseSkis;
    if (auto* rt = strip ? strip->GetComponent<engine::RectTransform>() : nullptr)
      if (index >= 0 && index < static_cast<int>(scroll.size()))
        rt->SetAnchoredPosition({scroll[static_cast<size_t>(index)], rt->AnchoredPosition().y});
  }
}

// Makes one tile: a clone of the tile pattern, a live model, a camera that films the model into a
// texture, the sale badge and the open or closed look.
void QeltoPageConstructHero::BuildTile(bool hero, int index) {
  GameObject* strip = hero ? contentHero : contentSkis;
  GameObject* itemTemp = hero ? itemTempHero : itemTempSkis;
  GameObject* tmpl = (hero ? Modules::listHeroUse : Modules::listSkisUse)[static_cast<size_t>(index)].Get();
  // A template that is gone yields no tile, yet FixedUpdate still counts on, and the other tiles
  // keep the places their own index gives them.
  if (!strip || !itemTemp || !tmpl) return;
  auto* hm = hero ? tmpl->GetComponent<QeltoHeroManager>() : nullptr;
  auto* sm = hero ? nullptr : tmpl->GetComponent<QeltoSkisManager>();
  // Past this test exactly one of hm and sm is set, which the choices between the two below depend
  // on.
  if (!hm && !sm) return;
  const std::string code = hm ? hm->idHero : sm->idSkis;
  engine::World& w = GetWorld();
  GameObject* tile = w.Instantiate(*itemTemp, strip);
  if (!tile) return;
  tile->SetName("Tile" + code);
  tile->SetActive(true);
  if (auto* rt = tile->GetComponent<engine::RectTransform>()) {
    const engine::Vec2 p = rt->AnchoredPosition();
    // The pattern's own position is the start of the row: with a spacing of 100, the tile at index
    // 3 stands 300 to its right.
    rt->SetAnchoredPosition({p.x + static_cast<float>(index) * (hero ? spaceTileHero : spaceTileSkis), p.y});
  }
  auto* click = tile->GetComponent<QeltoChangeImageClick>();
  // The code given here is also what ResetStrip compares when another tile is chosen.
  if (click) {
    click->codeObject = code;
    click->pageTarget = gameObject();
  }
  // Each tile's model stands on a stage of its own, seen by the tile's own camera.
  const Vec3 stage = spaceStageThum * static_cast<float>(index + 1);
  GameObject* model = w.Instantiate(*tmpl, tile);
  if (model) {
    model->SetName("ShowModel");
    model->SetActive(true);
    model->SetLocalPosition((hero ? pointShowThumHero : pointShowThumSkis) + stage);
    model->SetLocalScale(hero ? scaleShowThumHero : scaleShowThumSkis);
    if (hero) {
      model->SetLocalEulerAngles({0, 180, 0});
      if (auto* copy = model->GetComponent<QeltoHeroManager>()) {
        // Called on the clone's own component, so the template in the catalogue list is left as it
        // is.
        copy->SetupShowMenu(2);
        copy->CallAniMenu(copy->aniIdleMenu, 1, true);
      }
    } else {
      const Vec3 angle{50, -215, -10};
      model->SetLocalEulerAngles(angle);
      auto* turn = model->AddComponent<QeltoRotateZModels>();
      // Taken from the same variable as the model's angles, so the turning starts from the pose
      // set above.
      turn->originAngle = angle;
    }
  }
  if (GameObject* cam = tile->FindChild("ThumbCamera")) {
    // Moved by the same offset as the model, so the two keep their distance. The offset counts
    // from index + 1, which puts even the first tile's stage one step away.
    cam->SetLocalPosition(cam->LocalPosition() + stage);
    if (auto* c = cam->GetComponent<engine::Camera>()) {
      // One render target per tile, shown by that tile's thumb image; a shared target would make
      // the tiles show the same picture.
      c->targetTexture = engine::Texture::RenderTarget(sizeThumWidth, sizeThumHeight, "Thumb" + code);
      if (click && click->thumb) click->thumb->texture = c->targetTexture;
    }
  }
  if (GameObject* badge = tile->FindChild("Sale"))
    ShowBadge(badge->GetComponent<engine::Image>(), hm ? hm->iconSale : sm->iconSale);
  if (click) {
    click->showModel = model;
    // Compared with the choice on this page, not with the one in use, so a strip rebuilt after a
    // change of tab marks what the player was looking at. The index found is kept for the scroll
    // at the end of the build.
    const std::string& shown = hero ? codeHeroChoose : codeSkisChoose;
    if (code == shown) {
      click->OpenImageFront();
      (hero ? indexChooseHero : indexChooseSkis) = index;
    } else {
      click->CloseImageFront();
    }
  }
}

// --- Previews -------------------------------------------------------------------------

void QeltoPageConstructHero::ShowHeroPreview(const std::string& code) {
  engine::World& w = GetWorld();
  // The old preview goes before the new hero is looked up, so an unknown code leaves the stage
  // empty instead of showing the wrong hero.
  if (GameObject* old = heroChooseShow.Get()) w.Destroy(old);
  heroChooseShow = nullptr;
  GameObject* tmpl = FindHeroTemplate(code);
  if (!tmpl) return;
  GameObject* show = w.Instantiate(*tmpl, Modules::containHeroConstruct.Get());
  if (!show) return;
  show->SetName("HeroChooseShow");
  show->SetActive(true);
  Modules::SetLayer(show, "ZVB-Hero", true);
  show->SetLocalPosition(pointShowHero);
  show->SetLocalScale(scaleShowHero);
  show->SetLocalEulerAngles({0, 180, 0});
  if (auto* hm = show->GetComponent<QeltoHeroManager>()) {
    hm->SetupShowMenu(2);
    hm->CallAniMenu(hm->aniIdleMenu, 1, true);
  }
  // Kept so that the next preview can remove it and LoadSkisChoose can put a board under it.
  heroChooseShow = show;
}

// Shows the hero in codeHeroChoose with its badge, note, price or state, and sound. The model is
// built afresh each time, which also undoes what LoadSkisChoose did to the previous one: its pose,
// the board and the hidden parts.
void QeltoPageConstructHero::LoadHeroChoose() {
  if (GameObject* old = heroChooseShow.Get()) GetWorld().Destroy(old);
  heroChooseShow = nullptr;
  const int index = HeroIndex(codeHeroChoose);
  if (index < 0) return;
  auto* hm = Modules::listHeroUse[static_cast<size_t>(index)].Get()->GetComponent<QeltoHeroManager>();
  ShowHeroPreview(codeHeroChoose);
  ShowBadge(iconHeroSale, hm->iconSale);
  // The hero's note number is a place in the table of notes; one outside the table, such as -1,
  // leaves the label unchanged.
  if (hm->noteHero >= 0 && static_cast<size_t>(hm->noteHero) < T::heroInfoHero.size())
    SetText(textNoteHero, Localized(T::heroInfoHero[static_cast<size_t>(hm->noteHero)]));
  // Kept in a field as well as shown, because ResetValueOriginHero needs the text again after an
  // error message.
  valueOriginButBuyHero = ValueText(hm->costHero, codeHeroChoose, Modules::codeHeroUse, Modules::listHeroUnlock);
  SetText(textValueHero, valueOriginButBuyHero);
  // The sounds are matched by place in listHeroUse, so a hero past the end of audioHero has none.
  if (index < static_cast<int>(audioHero.size())) PlayAudioHero(audioHero[static_cast<size_t>(index)]);
}

// Shows the board in codeSkisChoose under the hero on stage. The hero is changed in place and not
// rebuilt, so it may be one the player was just looking at and does not own.
void QeltoPageConstructHero::LoadSkisChoose() {
  const int index = SkisIndex(codeSkisChoose);
  if (index < 0) return;
  GameObject* board = Modules::listSkisUse[static_cast<size_t>(index)].Get();
  auto* sm = board->GetComponent<QeltoSkisManager>();
  // The board rides on a hero: the one in use, built here when the page has none
  // (the boards tab opened first, or the hero shown had no model).
  if (!heroChooseShow.Get()) ShowHeroPreview(Modules::codeHeroUse);
  if (GameObject* show = heroChooseShow.Get()) {
    show->SetParent(Modules::containHeroConstruct.Get());
    show->SetLocalPosition(pointShowSkis);
    show->SetLocalScale(scaleShowSkis);
    show->SetLocalEulerAngles({20, 180, 0});
    if (auto* hm = show->GetComponent<QeltoHeroManager>()) {
      // The board is handed over before the hero is set up and starts its riding animation.
      hm->mySkis = board;
      hm->SetupShowMenu(2);
      hm->CallAniMenu(hm->aniRunSkis, 1, true);
      // The same hero serves one board after another, so the previous board's model has to go
      // before the next is attached.
      Modules::RemoveModelUseItem(show, "Skis");
      Modules::SetModelUseItem(show, hm->codeBody, board, "Skis", true);
      // Set again although the preview had this layer already, because the board was attached
      // after that.
      Modules::SetLayer(show, "ZVB-Hero", true);
      // Hidden on this clone alone; the next LoadHeroChoose builds a new one with these parts as
      // the template has them.
      for (GameObject* hide : hm->listObjectHide)
        if (hide) hide->SetActive(false);
    }
  }
  ShowBadge(iconSkisSale, sm->iconSale);
  if (sm->noteSkis >= 0 && static_cast<size_t>(sm->noteSkis) < T::heroInfoHoverboard.size())
    SetText(textNoteSkis, Localized(T::heroInfoHoverboard[static_cast<size_t>(sm->noteSkis)]));
  // Price, "selected" or "unlocked", kept for ResetValueOriginSkis in the same way as the hero's
  // label.
  valueOriginButBuySkis = ValueText(sm->costSkis, codeSkisChoose, Modules::codeSkisUse, Modules::listSkisUnlock);
  SetText(textValueSkis, valueOriginButBuySkis);
}

// --- Tiles ----------------------------------------------------------------------------

void QeltoPageConstructHero::ButtonHeroClick(const std::string& codeHero) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // A tap on a tile changes just what the page shows. Nothing is bought, saved or put to use
  // before ButtonCoinHeroClick.
  codeHeroChoose = codeHero;
  LoadHeroChoose();
  ResetButtonListHero(codeHero);
}

void QeltoPageConstructHero::ButtonSkisClick(const std::string& codeSkis) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  codeSkisChoose = codeSkis;
  // Uses the code set on the line before, so the two must stay in this order.
  LoadSkisChoose();
  ResetButtonListSkis(codeSkis);
}

namespace {
// Closes the tiles whose code differs from codeActive and leaves the matching one as it is; it
// does not open that one. Children without the click component are passed over.
void ResetStrip(GameObject* strip, const std::string& codeActive) {
  if (!strip) return;
  for (GameObject* tile : strip->Children())
    if (auto* c = tile->GetComponent<QeltoChangeImageClick>(); c && c->codeObject != codeActive) c->CloseImageFront();
}
}  // namespace

void QeltoPageConstructHero::ResetButtonListHero(const std::string& codeActive) { ResetStrip(contentHero, codeActive); }
void QeltoPageConstructHero::ResetButtonListSkis(const std::string& codeActive) { ResetStrip(contentSkis, codeActive); }

// --- Buy or choose --------------------------------------------------------------------

void QeltoPageConstructHero::ButtonCoinHeroClick() {
  // Taps are ignored while the error message is up, so a second message and a second reset cannot
  // overlap with the first.
  if (showErrorHero) return;
  auto* hm = [&]() -> QeltoHeroManager* {
    GameObject* t = FindHeroTemplate(codeHeroChoose);
    return t ? t->GetComponent<QeltoHeroManager>() : nullptr;
  }();
  if (!hm) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The same button buys and chooses: an owned hero skips the payment and goes straight to being
  // put to use.
  if (!Owns(Modules::listHeroUnlock, codeHeroChoose)) {
    // A negative cost counts as 0, so a purchase cannot add coins: a costHero of -50 gives a price
    // of 0.
    const int price = std::max(0, hm->costHero);
    // Returns before anything has changed, so the hero in use, the coins and the unlocked list
    // stay as they were. Having exactly the price is enough: 500 coins buy a hero for 500 and
    // leave 0.
    if (Modules::totalCoin < price) {
      ShowMessageErrorHero(T::heroNotEnough);
      return;
    }
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    ShowTotals();
    // Reached just when the code was not in the list, so buying adds no duplicate.
    Modules::listHeroUnlock.push_back(codeHeroChoose);
    Modules::SaveListHeroUnlock();
  }
  // Both paths meet here, the fresh purchase and the hero already owned.
  Modules::codeHeroUse = codeHeroChoose;
  Modules::SaveBodyHero();
  // The kept text is updated together with the label, so it no longer holds the price.
  valueOriginButBuyHero = Localized(T::heroSelected);
  SetText(textValueHero, valueOriginButBuyHero);
  // The menu builds the new hero when the player goes back to it.
  Modules::statusGame = StatusGame::over;
}

void QeltoPageConstructHero::ButtonCoinSkisClick() {
  // A flag apart from the heroes' one, so a message on one tab does not block the button on the
  // other.
  if (showErrorSkis) return;
  auto* sm = [&]() -> QeltoSkisManager* {
    GameObject* t = FindSkisTemplate(codeSkisChoose);
    return t ? t->GetComponent<QeltoSkisManager>() : nullptr;
  }();
  if (!sm) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!Owns(Modules::listSkisUnlock, codeSkisChoose)) {
    // Same floor of 0 as for heroes, taken from the catalogue's costSkis.
    const int price = std::max(0, sm->costSkis);
    if (Modules::totalCoin < price) {
      ShowMessageErrorSkis(T::heroNotEnough);
      return;
    }
    // The test above has shown that the coins cover the price, so the total cannot drop below
    // zero.
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    ShowTotals();
    Modules::listSkisUnlock.push_back(codeSkisChoose);
    Modules::SaveListSkisUnlock();
  }
  Modules::codeSkisUse = codeSkisChoose;
  Modules::SaveSkisHero();
  valueOriginButBuySkis = Localized(T::heroSelected);
  SetText(textValueSkis, valueOriginButBuySkis);
  // A new board needs the reset as much as a new hero: this status makes ButtonPlayClick and
  // ButtonGoHomeClick call ResetGame.
  Modules::statusGame = StatusGame::over;
}

// Puts the message in place of the price for one second, in the error colour, and locks the button
// for that time.
void QeltoPageConstructHero::ShowMessageErrorHero(const std::vector<std::string>& textError) {
  showErrorHero = true;
  if (textValueHero) {
    textValueHero->SetText(Localized(textError));
    textValueHero->color = colorError;
  }
  // The delayed reset is also what clears showErrorHero; without it the buy button would stay
  // locked.
  Invoke("ResetValueOriginHero", 1);
}

void QeltoPageConstructHero::ShowMessageErrorSkis(const std::vector<std::string>& textError) {
  showErrorSkis = true;
  if (textValueSkis) {
    textValueSkis->SetText(Localized(textError));
    textValueSkis->color = colorError;
  }
  Invoke("ResetValueOriginSkis", 1);
}

// Puts back the kept text, not the one that stood there when the message began. If the player taps
// another hero meanwhile, LoadHeroChoose has already stored that hero's text, and it is the one
// that stays.
void QeltoPageConstructHero::ResetValueOriginHero() {
  showErrorHero = false;
  if (textValueHero) {
    textValueHero->SetText(valueOriginButBuyHero);
    textValueHero->color = colorOriginButBuyHero;
  }
}

void QeltoPageConstructHero::ResetValueOriginSkis() {
  // Cleared before the label is looked at, so the button works again even when the label is
  // absent.
  showErrorSkis = false;
  if (textValueSkis) {
    textValueSkis->SetText(valueOriginButBuySkis);
    textValueSkis->color = colorOriginButBuySkis;
  }
}

// An empty entry in audioHero is allowed and simply plays nothing.
void QeltoPageConstructHero::PlayAudioHero(AudioClipRef audioPlay) {
  if (audioPlay) Modules::PlayAudioClipFree(audioPlay, false);
}

// --- Navigation -----------------------------------------------------------------------

void QeltoPageConstructHero::Leave() {
  // Shared by the two ways back to the main game; the main page is switched on before this one
  // goes off, and the callers then go on with that page.
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SetActiveIf(Modules::containMainGame.Get(), true);
  SetActiveIf(Modules::containHeroConstruct.Get(), false);
}

void QeltoPageConstructHero::ButtonPlayClick() {
  // Set before the main page is touched, so the flag is already up when ResetGame or CheckTapNow
  // runs.
  Modules::autoTapPlay = true;
  Leave();
  if (PageMainGame* page = FindPageMainGame()) {
    // The status is over when a hero or board was put to use here or CallStart corrected a stored
    // code, and the game is then rebuilt with it. Otherwise the page goes straight on to
    // CheckTapNow.
    if (Modules::statusGame == StatusGame::over) {
      page->ResetGame();
      // The chooser opens from the menu, where the camera already stands; the reset's
      // trigger, left pending beside the play it starts, would pull the camera back
      // to the menu from its start move and the run would never begin.
      if (auto* a = page->gameObject()->GetComponent<engine::Animator>()) a->ResetTrigger("TriReset");
    } else {
      page->CheckTapNow();
    }
  }
}

void QeltoPageConstructHero::ButtonGoHomeClick() {
  // Unlike ButtonPlayClick this does not set autoTapPlay. The game is reset only when its status
  // is over; otherwise the main page comes back as it was left.
  Leave();
  if (Modules::statusGame == StatusGame::over)
    if (PageMainGame* page = FindPageMainGame()) page->ResetGame();
}

void QeltoPageConstructHero::ButtonRankClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  GameObject* results = Modules::containAchievement.Get();
  // Checked before the chooser is hidden, so that without a results page the player stays here
  // instead of facing no page at all.
  if (!results) return;
  results->SetActive(true);
  SetActiveIf(Modules::containHeroConstruct.Get(), false);
  // Sent once the results page is switched on. Child and method names must match the ones declared
  // in DeclareNames.
  if (GameObject* cam = results->FindChild("MainCamera")) cam->SendMessage("CallStart");
}

}  // namespace bruvask
