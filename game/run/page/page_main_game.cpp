// The main game page: creation, reset to the menu, the start sequence and the menu.
#include "game/run/page/page_main_game.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "game/state/swipe_thresholds.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

using engine::Vec3;

// --- NewBtnStatus -------------------------------------------------------------------

void NewBtnStatus::RegisterMethods(engine::MethodTable<NewBtnStatus>& t) {
  t.Add("Enable", &NewBtnStatus::Enable);
  t.Add("Disable", &NewBtnStatus::Disable);
}

void NewBtnStatus::RegisterReferences(engine::ReferenceList<NewBtnStatus>& r) {
  r.Add(&NewBtnStatus::myText);
  r.Add(&NewBtnStatus::myIcon);
  r.Add(&NewBtnStatus::myBackground);
}

void NewBtnStatus::Apply(bool enabled) {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = enabled;
  if (myBackground)
    if (auto* img = myBackground->GetComponent<engine::Image>())
      img->color = enabled ? enableColorBackground : disableColorBackground;
  if (myText) myText->color = enabled ? enableColorText : disableColorText;
  if (myIcon)
    if (auto* img = myIcon->GetComponent<engine::Image>()) img->color = enabled ? enableColorText : disableColorText;
}

void NewBtnStatus::Enable() { Apply(true); }
void NewBtnStatus::Disable() { Apply(false); }

// --- PageMainGame -------------------------------------------------------------------

void PageMainGame::RegisterMethods(engine::MethodTable<PageMainGame>& t) {
  t.Add("ResetGame", &PageMainGame::ResetGame);
  t.Add("CheckTapNow", &PageMainGame::CheckTapNow);
  t.Add("ShowRateBox", &PageMainGame::ShowRateBox);
  t.Add("ClickPlayGame", &PageMainGame::ClickPlayGame);
  t.Add("StartMainGame", &PageMainGame::StartMainGame);
  t.Add("ShowMissionsChallenge", &PageMainGame::ShowMissionsChallenge);
  t.Add("ButtonPauseGameClick", &PageMainGame::ButtonPauseGameClick);
  t.Add("ButtonHeroClick", &PageMainGame::ButtonHeroClick);
  t.Add("ButtonRankingClick", &PageMainGame::ButtonRankingClick);
  t.Add("ButtonShopClick", &PageMainGame::ButtonShopClick);
  t.Add("ButtonSkisMenuClick", &PageMainGame::ButtonSkisMenuClick);
  t.Add("ButtonSettingClick", &PageMainGame::ButtonSettingClick);
  t.Add("ButtonMissionsClick", &PageMainGame::ButtonMissionsClick);
  t.Add("ButtonKeyMenuClick", &PageMainGame::ButtonKeyMenuClick);
  t.Add("ButtonRateClick", &PageMainGame::ButtonRateClick);
  t.Add("ButtonChallengeClick", &PageMainGame::ButtonChallengeClick);
  t.Add("EffectAddSkisKeys", &PageMainGame::EffectAddSkisKeys);
  t.Add("UpdateNewTotalSkis", &PageMainGame::UpdateNewTotalSkis);
  t.Add("UpdateNewTotalKey", &PageMainGame::UpdateNewTotalKey);
  t.Add("CheckAvatarEnemy", &PageMainGame::CheckAvatarEnemy);
  t.Add("AudoHideChallenge", &PageMainGame::AudoHideChallenge);
  t.Add("HideCarPolice", &PageMainGame::HideCarPolice);
  t.Add("ResetDoubleTap", &PageMainGame::ResetDoubleTap);
  t.Add("InputButtonDown", &PageMainGame::InputButtonDown);
  t.Add("InputButtonStay", &PageMainGame::InputButtonStay);
  t.Add("InputButtonUp", &PageMainGame::InputButtonUp);
}

QeltoHeroManager* PageMainGame::Hero() const {
  engine::GameObject* hero = Modules::mainCharacter.Get();
  return hero ? hero->GetComponent<QeltoHeroManager>() : nullptr;
}

void PageMainGame::Awake() {
  originSwipeDistX = minSwipeDistX;
  originSwipeDistY = minSwipeDistY;
  SwipeThresholds& th = SwipeThresholds::MainGame();
  th.originSwipeDistX = originSwipeDistX;
  th.originSwipeDistY = originSwipeDistY;
  // Every later change of the sensitivity setting reaches the thresholds at once.
  th.onChanged = [this](float minX, float minY) {
    minSwipeDistX = minX;
    minSwipeDistY = minY;
  };
  th.listener = this;
  Modules::UpdateValueSensitivity();

  Modules::containMainGame = containMainGame;
  Modules::containHeroConstruct = containHeroConstruct;
  Modules::containAchievement = containAchievement;
  Modules::containShopItem = containShopItem;
  Modules::containHighScore = containHighScore;
  Modules::containOpenBox = containOpenBox;
  Modules::textCoinPlay = textCoinPlay;
  Modules::textScorePlay = textScorePlay;
  Modules::textXPointPlay = textXPointPlay;
  Modules::textHighScore = textHighScore;
  Modules::containMesItems = containMesItems;
  Modules::containButtonBuy = containButtonBuy;
  Modules::containEffectAddPoint = containEffectAddPoint;
  Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
  Modules::panelShowEatItemsRight = panelShowEatItemsRight;
  Modules::panelEffectAddPoint = panelEffectAddPoint;
  Modules::panelViewEnemy = panelViewEnemy;
  Modules::panelGameGuide = panelGameGuide;
  Modules::panelMissions = panelMissions;
  Modules::panelChallenge = panelChallenge;
  Modules::panelBonus = panelBonus;
  Modules::panelCrackGlass = panelCrackGlass;
  Modules::panelBGEffectBonus = panelBGEffectBonus;
  Modules::panelTextEffectBonus = panelTextEffectBonus;
  Modules::panelTextEffectWinLose = panelTextEffectWinLose;
  Modules::parSpeedFly = parSpeedFly;
  Modules::parReborn = parReborn;
  Modules::parSkisCollider = parSkisCollider;
  Modules::mesSaveMeBox = mesSaveMeBox;
  Modules::mesNotEnoughKey = mesNotEnoughKey;
  Modules::itemShoeLeft = itemShoeLeft;
  Modules::itemShoeRight = itemShoeRight;
  Modules::itemMagnet = itemMagnet;
  Modules::itemRocket = itemRocket;
  Modules::itemCable = itemCable;
  Modules::bonusFirstBox = bonusFirstBox;
  Modules::resultOnlineBox = resultOnlineBox;
  Modules::parentResultOnline = parentResultOnline;
  Modules::panelFakeCity = panelFakeCity;
  ChangeAllLanguage();
}

void PageMainGame::OnDestroy() {
  SwipeThresholds& th = SwipeThresholds::MainGame();
  if (th.listener != this) return;  // a newer page listens now
  th.onChanged = nullptr;
  th.listener = nullptr;
}

void PageMainGame::Start() {
  InvokeRepeating("EffectAddSkisKeys", 2, 2);
  ResetGame();
}

void PageMainGame::ResetGame() {
  if (auto* par = Modules::parSpeedFly.Get()) par->SendMessage("Stop");
  Modules::SetStatusButShareVideo(butShareVideo);
  SetActiveIf(rateBox, false);
  SetActiveIf(containUIMenu, true);
  SetActiveIf(containUIPlay, false);
  if (auto* t = Modules::textCoinPlay.Get()) t->SetText("0");
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, gameObject());
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) {
    a->SetTrigger("TriReset");
    a->SetEnabled(true);
  }
  SetActiveIf(Modules::containMainGame.Get(), true);
  SetActiveIf(containHeroConstruct, false);
  SetActiveIf(containAchievement, false);
  SetActiveIf(containShopItem, false);
  SetActiveIf(containHighScore, false);
  SetActiveIf(containOpenBox, false);
  // The mission and challenge managers show their banners here once they exist.
  if (textTotalSkis) textTotalSkis->SetText(std::to_string(Modules::totalSkis));
  if (textTotalKeys) textTotalKeys->SetText(std::to_string(Modules::totalKey));
  Modules::ResetGame();
  if (auto* terrain = gameObject()->GetComponent<QeltoTerrainManager>()) terrain->ResetTerrain();
  if (auto* cam = gameObject()->GetComponent<QeltoCameraManager>()) cam->CallStart();
  gameObject()->SendMessage("ResetValue");  // height fog
  CreateCharacters();
  CheckTapNow();
}

namespace {
// The catalogue's code for a chosen one it does not hold: the default code when it
// is there, else the first; empty when the catalogue is empty.
std::string CatalogueFallback(const std::vector<std::string>& codes, const std::string& chosen) {
  if (codes.empty() || std::find(codes.begin(), codes.end(), chosen) != codes.end()) return {};
  return std::find(codes.begin(), codes.end(), "001") != codes.end() ? "001" : codes.front();
}

// A stored hero or board the catalogue does not hold (an edited store, or one from
// another build) would build no hero, and a run without one never ends.
void CheckChosenCodes() {
  std::vector<std::string> heroes, boards;
  for (const ObjectRef& ref : Modules::listHeroUse)
    if (engine::GameObject* t = ref.Get())
      if (auto* hm = t->GetComponent<QeltoHeroManager>()) heroes.push_back(hm->idHero);
  for (const ObjectRef& ref : Modules::listSkisUse)
    if (engine::GameObject* t = ref.Get(); t && t->Name().rfind("Skis", 0) == 0) boards.push_back(t->Name().substr(4));
  if (std::string hero = CatalogueFallback(heroes, Modules::codeHeroUse); !hero.empty()) {
    engine::Log::Info(engine::LogLine("saved data: SaveBodyHero holds \"", Modules::codeHeroUse,
                                      "\", which is no hero of ours; using ", hero));
    Modules::codeHeroUse = hero;
    Modules::SaveBodyHero();
  }
  if (std::string board = CatalogueFallback(boards, Modules::codeSkisUse); !board.empty()) {
    engine::Log::Info(engine::LogLine("saved data: SaveSkisHero holds \"", Modules::codeSkisUse,
                                      "\", which is no board of ours; using ", board));
    Modules::codeSkisUse = board;
    Modules::SaveSkisHero();
  }
}
}  // namespace

void PageMainGame::CreateCharacters() {
  engine::World& world = GetWorld();
  CheckChosenCodes();
  if (parentCam) parentCam->SetPosition({0, Modules::pointHeroTerrain, 0});
  const float h = Modules::pointHeroTerrain + 0.3f;
  if (engine::GameObject* old = Modules::mainCharacter.Get()) {
    old->SendMessage("RemoveShadow");
    world.Destroy(old);
  }
  for (const ObjectRef& ref : Modules::listHeroUse) {
    engine::GameObject* tmpl = ref.Get();
    auto* hm = tmpl ? tmpl->GetComponent<QeltoHeroManager>() : nullptr;
    if (!hm || hm->idHero != Modules::codeHeroUse) continue;
    engine::GameObject* hero = world.Instantiate(*tmpl, Modules::containMainGame.Get());
    Modules::mainCharacter = hero;
    if (hero) {
      hero->SetPosition({0, h, 0});
      hero->GetComponent<QeltoHeroManager>()->CallAniMenu(hm->aniActionMenu, 1, true);
    }
    break;
  }
  QeltoHeroManager* hero = Hero();
  for (const ObjectRef& ref : Modules::listSkisUse) {
    engine::GameObject* tmpl = ref.Get();
    if (!tmpl || !hero) continue;
    // A board template names its code in its own name ("Skis001"); the chooser's
    // board behaviour carries it once the catalogue exists.
    if (tmpl->Name() == "Skis" + Modules::codeSkisUse) {
      hero->mySkis = tmpl;
      break;
    }
  }
  CancelInvoke("HideCarPolice");
  if (policeCar) {
    if (engine::GameObject* old = carPolice.Get()) world.Destroy(old);
    engine::GameObject* parent = nullptr;
    if (auto* terrain = gameObject()->GetComponent<QeltoTerrainManager>(); terrain && !terrain->listShowTerrain.empty())
      parent = terrain->listShowTerrain.front();
    engine::GameObject* car = world.Instantiate(*policeCar, parent ? parent : Modules::containMainGame.Get());
    carPolice = car;
    if (car) car->SetPosition({pointPoliceCar.x, pointPoliceCar.y + Modules::pointHeroTerrain, pointPoliceCar.z});
  }
  if (hero) Modules::SetModelUseItem(hero->gameObject(), hero->codeBody, hero->mySkis, "Skis", true);
  if (engine::GameObject* old = createEnemyLeft.Get()) world.Destroy(old);
  if (enemyLeft) {
    engine::GameObject* enemy = world.Instantiate(
        *enemyLeft,
        {pointStartEnemyLeft.x, pointStartEnemyLeft.y + Modules::pointHeroTerrain, pointStartEnemyLeft.z},
        engine::Quat::Identity(), Modules::containMainGame.Get());
    createEnemyLeft = enemy;
    if (auto* em = enemy ? enemy->GetComponent<QeltoEnemyManager>() : nullptr) em->CallAniMenu(em->aniIdleStart, 1);
  }
}

void PageMainGame::CheckTapNow() {
  if (Modules::autoTapPlay) {
    Modules::autoTapPlay = false;
    ClickPlayGame(false);
    return;
  }
  if (Modules::totalUseGame >= 3 && Modules::clickRate == 0) Invoke("ShowRateBox", 1);
}

void PageMainGame::ShowRateBox() {
  if (Modules::statusGame != StatusGame::menu) return;
  engine::GameObject* main = Modules::containMainGame.Get();
  if (!main || !main->ActiveInHierarchy() || !containUIMenu || !containUIMenu->ActiveInHierarchy()) return;
  if (CheckNoMessageShow()) ButtonRateClick();
}

bool PageMainGame::CheckNoMessageShow() const {
  for (engine::GameObject* box : {mesSetting, mesPauseGame, mesSaveMeBox, mesNotEnoughKey, getSkisBox, getKeysBox,
                                  missionsBox, challengeBox, listLanguageBox, mesCountTime, rateBox, shareFBBox,
                                  inviteFBBox, networkBox, roomBox, findOpponentsBox, bonusFirstBox, resultOnlineBox})
    if (box && box->ActiveInHierarchy()) return false;
  return true;
}

void PageMainGame::ClickPlayGame(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  Modules::PlayAudioClipFree(Modules::audioPoStart, false);
  FireTrigger(gameObject(), "TriPlay");
  SetActiveIf(rateBox, false);
  SetActiveIf(containUIMenu, false);
  // The advertising banner hides here once adverts exist.
}

void PageMainGame::StartMainGame() {
  Modules::statusGame = StatusGame::start;
  SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
  Modules::PlayAudioClipFree(Modules::audioSurprise, false);
  QeltoHeroManager* hero = Hero();
  if (hero) {
    engine::GameObject* h = hero->gameObject();
    Modules::RemoveModelUseItem(h, "Skis");
    pointHeroTarget = h->Position();
    Vec3 show = hero->pointShowHero ? hero->pointShowHero->Position() : pointHeroTarget;
    h->SetPosition({show.x, Modules::pointHeroTerrain, show.z});
    for (engine::GameObject* o : hero->listObjectHide)
      if (o) o->SetActive(false);
    hero->CallAniMenu(hero->aniOhNoMenu, 1, false);
  }
  timeAniStart = 1;
  runTimeAniStart = 0;
  mesAniStart = true;
  if (engine::GameObject* enemy = createEnemyLeft.Get())
    if (auto* em = enemy->GetComponent<QeltoEnemyManager>()) {
      em->CallAniMenu(em->aniRun, 1);
      pointEnemyLeftTarget = {em->pointX, enemy->Position().y, em->pointZNear};
    }
  Invoke("HideCarPolice", 5);
}

void PageMainGame::EndStartMove() {
  mesAniStart = false;
  QeltoHeroManager* hero = Hero();
  if (hero) hero->gameObject()->SetPosition(pointHeroTarget);
  Modules::statusGame = StatusGame::play;
  SetActiveIf(containUIPlay, true);
  if (buttonPause)
    if (auto* b = buttonPause->GetComponent<NewBtnStatus>()) b->Enable();
  CreateNewBtnItemBuys();
  SetupCharacterPlay();
  Invoke("CheckAvatarEnemy", 1);
  SetActiveIf(panelMissions, false);
  SetActiveIf(panelChallenge, false);
  if (Modules::gameGuide == "YES") {
    Modules::SetAllowHoverbike(false);
    if (engine::GameObject* guide = Modules::panelGameGuide.Get()) {
      guide->SetActive(true);
      if (auto* t = guide->FindChild("TextGuide")) SetLabel(t, Localized(QeltoLocalization::playSwipeLeft));
    }
    Modules::distanceEnemy = 2;
  } else {
    ShowMissionsChallenge();
  }
}

void PageMainGame::SetupCharacterPlay() {
  if (QeltoHeroManager* hero = Hero()) {
    hero->SetupShowMenu(0);
    hero->ReStart();
  }
  if (engine::GameObject* enemy = createEnemyLeft.Get())
    if (auto* em = enemy->GetComponent<QeltoEnemyManager>()) em->ReStart(false);
}

void PageMainGame::Update() {
  // Leaving the window or minimising it pauses a run, as a phone call would.
  if (engine::Input::FocusChanged() && (!engine::Input::HasFocus() || engine::Input::IsMinimized()) &&
      Modules::statusGame == StatusGame::play && engine::Time::timeScale() != 0 && CheckNoMessageShow())
    ButtonPauseGameClick();
  if (engine::Time::timeScale() == 0) {
    InputButtonUp();
    return;
  }
  if (engine::Input::BackPressed()) {
    if (!CheckNoMessageShow()) return;
    if (Modules::statusGame == StatusGame::play) {
      engine::Input::UseBackPress();  // the pause card opened now must not take it too
      ButtonPauseGameClick();
    } else if (Modules::statusGame == StatusGame::menu) {
      engine::Input::UseBackPress();
      ButtonSettingClick();
    }
  }
  HandleKeys();
  if (mesAniStart) {
    if (runTimeAniStart < timeAniStart) {
      const float step = 7.5f * engine::Time::deltaTime();
      auto moveTowards = [step](engine::GameObject* o, Vec3 target) {
        o->SetPosition(engine::MoveTowards(o->Position(), target, step));
      };
      if (QeltoHeroManager* hero = Hero()) moveTowards(hero->gameObject(), pointHeroTarget);
      if (engine::GameObject* enemy = createEnemyLeft.Get()) moveTowards(enemy, pointEnemyLeftTarget);
      runTimeAniStart += engine::Time::deltaTime();
    } else {
      EndStartMove();
    }
  }
}

void PageMainGame::HandleKeys() {
  // Keys and a controller's d-pad go through the same calls as a swipe, as a fresh
  // swipe would (the buffer may take them); Space is the double tap.
  QeltoHeroManager* hero = Hero();
  if (!hero) return;
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) hero->MoveLeft(true);
  if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) hero->MoveRight(true);
  if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W)) hero->MoveUp(true);
  if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S)) hero->MoveDown(true);
  if (Input::GetKeyDown(Key::Space)) hero->UseSkis();
  if (Input::GetKeyDown(Key::Return) && Modules::statusGame == StatusGame::menu && containUIMenu &&
      containUIMenu->ActiveInHierarchy() && CheckNoMessageShow())
    ClickPlayGame(true);
}

void PageMainGame::ShowMissionsChallenge() {
  // The mission and challenge banners show here once missions and challenges exist.
}

void PageMainGame::CreateNewBtnItemBuys() {
  // The in-run item buttons (head start, score booster) arrive with the shop; the
  // head start stays locked until they do.
  Modules::SetAllowHoverbike(false);
}

void PageMainGame::ReCreateNewBtnItemBuys() { CreateNewBtnItemBuys(); }

void PageMainGame::UpdateNeedKeys(int total) {
  if (textNeedKeys) textNeedKeys->SetText(Localized(QeltoLocalization::playKeyNeed) + " " + std::to_string(total));
}

void PageMainGame::UpdateKeys() {
  if (textTotalKeySave) textTotalKeySave->SetText(std::to_string(Modules::totalKey));
}

void PageMainGame::OpenPage(engine::GameObject* page, const char* callStart) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!page) return;  // the page arrives with its own feature
  SetActiveIf(Modules::containMainGame.Get(), false);
  page->SetActive(true);
  if (auto* cam = page->FindChild("MainCamera")) cam->SendMessage(callStart);
}

void PageMainGame::OpenBox(engine::GameObject* box, const char* showMethod) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!box) return;
  box->SendMessage(showMethod);
  box->SetActive(true);
  FireTrigger(box, "TriOpen");
}

void PageMainGame::ButtonHeroClick() { OpenPage(containHeroConstruct, "CallStart"); }
void PageMainGame::ButtonRankingClick() { OpenPage(containAchievement, "CallStart"); }
void PageMainGame::ButtonShopClick() { OpenPage(containShopItem, "CallStart"); }
void PageMainGame::ButtonSkisMenuClick() { OpenBox(getSkisBox, "ShowMessageBox"); }
void PageMainGame::ButtonKeyMenuClick() { OpenBox(getKeysBox, "ShowMessageBox"); }
void PageMainGame::ButtonMissionsClick() { OpenBox(missionsBox, "UpdateLanguage"); }
void PageMainGame::ButtonChallengeClick() { OpenBox(challengeBox, "UpdateLanguage"); }
void PageMainGame::ButtonRateClick() { OpenBox(rateBox, "StartShowMessage"); }

void PageMainGame::ButtonSettingClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!mesSetting) return;
  mesSetting->SetActive(true);
  mesSetting->SendMessage("StartShowMessage");
  FireTrigger(mesSetting, "TriOpen");
}

void PageMainGame::ButtonPauseGameClick() {
  // While the count before resuming runs, or the card is already up, pausing again
  // would leave the count to restart time under an open pause card.
  if ((mesCountTime && mesCountTime->ActiveInHierarchy()) || (mesPauseGame && mesPauseGame->ActiveInHierarchy()))
    return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!mesPauseGame) return;
  mesPauseGame->SetActive(true);
  FireTrigger(mesPauseGame, "TriOpen");
  mesPauseGame->SendMessage("ShowMessageBox");
}

void PageMainGame::EffectAddSkisKeys() {
  if (Modules::statusGame != StatusGame::menu) return;
  if (Modules::totalSkis != oldValueSkis) {
    Invoke("UpdateNewTotalSkis", 0.3f);
    oldValueSkis = Modules::totalSkis;
  }
  if (Modules::totalKey != oldValueKeys) {
    Modules::ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, {}, parentKey, 0.3f);
    Invoke("UpdateNewTotalKey", 0.3f);
    oldValueKeys = Modules::totalKey;
  }
}

void PageMainGame::UpdateNewTotalSkis() {
  if (textSkis) textSkis->SetText(std::to_string(Modules::totalSkis));
}

void PageMainGame::UpdateNewTotalKey() {
  if (textKey) textKey->SetText(std::to_string(Modules::totalKey));
}

void PageMainGame::AudoHideChallenge() { SetActiveIf(panelChallenge, false); }

void PageMainGame::HideCarPolice() { SetActiveIf(carPolice.Get(), false); }

void PageMainGame::ChangeAllLanguage() {
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  auto fontA = [&](engine::Text* t) {
    if (t && i < QeltoLocalization::listFontLangA.size()) ApplyFont(t, QeltoLocalization::listFontLangA[i]);
  };
  auto fontB = [&](engine::Text* t) {
    if (t && i < QeltoLocalization::listFontLangB.size()) ApplyFont(t, QeltoLocalization::listFontLangB[i]);
  };
  auto label = [&](engine::Text* t, const std::vector<std::string>& list, bool noteFont) {
    if (!t) return;
    noteFont ? fontB(t) : fontA(t);
    t->SetText(Localized(list));
  };
  label(textTapToPlay, QeltoLocalization::menuTapToPlay, false);
  label(textButMission, QeltoLocalization::menuMissions, false);
  label(textButChallenge, QeltoLocalization::menuChallenge, false);
  label(textButUpVideo, QeltoLocalization::menuUpVideo, false);
  label(textButTopRun, QeltoLocalization::menuTopRun, false);
  label(textButHero, QeltoLocalization::menuHero, false);
  label(textButShop, QeltoLocalization::menuShop, false);
  fontA(textButOnline);
  label(textButApply, QeltoLocalization::menuApply, false);
  label(textButCancel, QeltoLocalization::menuCancel, false);
  label(textFindOpponents, QeltoLocalization::menuFindOpponents, false);
  label(textTitleBonusFirst, QeltoLocalization::playBonusTitle, false);
  label(textContentBonusFirst, QeltoLocalization::playBonusContent, true);
  label(textButtonBonusFirst, QeltoLocalization::playBonusButton, false);
  label(textNoteGetFreeKey, QeltoLocalization::menuGetFreeKey, true);
  label(textNoteGetFreeHover, QeltoLocalization::menuGetFreeHover, true);
  fontA(textNeedKeys);
  if (panelGameGuide)
    if (auto* g = panelGameGuide->FindChild("TextGuide"))
      if (auto* t = g->GetComponent<engine::Text>()) fontA(t);
}

// --- Touch input ----------------------------------------------------------------------

void PageMainGame::InputButtonDown() {
  const engine::Vec2 p = engine::Input::PointerPosition();
  const auto screen = ScreenSizePixels();
  const float tapRadius = 10.0f * screen.x / Modules::KTCScenes.x;
  if ((p - oldTap).Length() > tapRadius) {
    oldTap = p;
    Invoke("ResetDoubleTap", 0.25f);
  } else {
    if (QeltoHeroManager* hero = Hero()) hero->UseSkis();
    oldTap = {-1000, -1000};
  }
  startPos = p;
  firstSwipe = true;
}

void PageMainGame::InputButtonStay() {
  if (!firstSwipe) return;
  const engine::Vec2 p = engine::Input::PointerPosition();
  const auto screen = ScreenSizePixels();
  const float dx = std::fabs(p.x - startPos.x);
  const float dy = std::fabs(p.y - startPos.y);
  QeltoHeroManager* hero = Hero();
  if (dx > dy) {
    if (dx <= minSwipeDistX * screen.x / Modules::KTCScenes.x) return;
    const float sx = p.x - startPos.x;
    if (sx == 0) return;
    const bool checkMoreMove = oldSwipe.empty();
    oldSwipe = sx > 0 ? "right" : "left";
    firstSwipe = false;
    if (hero) sx > 0 ? hero->MoveRight(checkMoreMove) : hero->MoveLeft(checkMoreMove);
  } else {
    if (dy <= minSwipeDistY * screen.y / Modules::KTCScenes.y) return;
    const float sy = p.y - startPos.y;
    if (sy == 0) return;
    const bool checkMoreMove = oldSwipe.empty();
    oldSwipe = sy > 0 ? "up" : "down";
    firstSwipe = false;
    if (hero) sy > 0 ? hero->MoveUp(checkMoreMove) : hero->MoveDown(checkMoreMove);
  }
}

void PageMainGame::InputButtonUp() {
  oldSwipe.clear();
  firstSwipe = false;
}

void PageMainGame::ResetDoubleTap() { oldTap = {-1000, -1000}; }

}  // namespace bruvask
