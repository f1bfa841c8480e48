// Modules: the one record of game-wide state (banked totals, the run in progress,
// settings, the resume point, scene references) and the helpers many behaviours share.
//
// Every member is static and read and written by name from anywhere on the main
// thread. The record references scene objects through handles and owns none of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/state/game_settings.h"
#include "game/state/local_clock.h"
#include "game/state/scene_refs.h"
#include "game/state/status_game.h"

namespace bruvask {

enum class TypeItems;  // the kinds of collectables (game/run/hero/hero_types.h)

class Modules {
 public:
  Modules() = delete;

#define MODULES_FIELD(type, name, ...) static inline type name{__VA_ARGS__};
#define MODULES_PRIVATE_FIELD(type, name, ...) \
 private:                                      \
  static inline type name{__VA_ARGS__};        \
                                               \
 public:
#include "game/state/modules_fields.inc"
#undef MODULES_FIELD
#undef MODULES_PRIVATE_FIELD

  // --- Shared helpers -------------------------------------------------------------

  // A sound effect on a free source of the pool; coin pick-ups (typeCoin) get a pitch
  // that rises while they come close together.
  static void PlayAudioClipFree(AudioClipRef audio, bool typeCoin);
  // A looping sound on tran's own audio source (added when it has none).
  static void PlayAudioClipLoop(AudioClipRef audio, engine::GameObject* tran);
  // Puts parent (and, with includeChildren, its whole subtree) on the named layer.
  static void SetLayer(engine::GameObject* parent, std::string_view layerName, bool includeChildren);
  // First descendant named name, depth first; obj itself is not tested.
  static engine::GameObject* GetChildGameObject(engine::GameObject* obj, std::string_view name);
  // Decimal digits to an int: no sign, no validation, 32-bit wrap-around.
  static int IntParseFast(std::string_view value);
  // Fixed physics steps that cover the given seconds.
  static int SecondsToTimePerFrame(int seconds);
  // A floating "+N" label under parent, destroyed timeDestroy seconds later.
  static void ShowPanelEffectAddPoint(int pointAdd, engine::Vec3 location, engine::GameObject* parent,
                                      float timeDestroy);
  // Gives the button its disabled look (its NewBtnStatus's Disable).
  static void SetStatusButShareVideo(engine::GameObject* objButton);

  // --- Saved keys and the start-up load ----------------------------------------------

  // Counts this start of the program in the store (at most 1000); the first one also
  // stamps the reward cool-downs. Runs before the start-up load.
  static void CountStart();
  // Fills the saved fields from the preference store; once per program start. A value
  // the game could not have written falls back to its default or the nearest valid
  // value, and the store is corrected.
  static void LoadDataSave();
  static void SaveScore();
  static void SaveCoin();
  static void SaveKey();
  static void SaveSkis();
  static void SaveHeadStart();
  static void SaveScoreBooster();
  static void SaveBodyHero();
  static void SaveSkisHero();
  static void SaveLevelPower();
  static void SaveLevelRocket();
  static void SaveLevelXPoint();
  static void SaveLevelMagnet();
  static void SaveLevelSkis();
  static void SaveLevelCable();
  static void SaveListHeroUnlock();
  static void SaveListSkisUnlock();
  static void SaveSettingValue();
  static void SaveCheckLanguage();
  static void SaveRateGame();
  static void SaveGameGuide();
  static void SaveDataMissions();
  static void SaveDataChallenge();
  static void SaveDataMissionsOld();
  static void SaveDataChallengeOld();
  static void SaveIndexTypeTerrain();
  static void SaveIndexRunTerrain();
  static void SavePointRunTerrain();
  static void SavePointHeroTerrain();
  static void SaveCodeRunTerrain();
  static void SaveBonusWinFirst();
  static void SaveBoxPending();
  // The current local date and time under prefix + "Year" ... "Second"; flushes.
  static void SaveNewDateTime(std::string_view prefix);
  // The date and time stored by SaveNewDateTime(prefix); missing parts are now's.
  static LocalDateTime LoadOldDateTime(std::string_view prefix);
  // Moves the main game page's swipe thresholds by the sensitivity setting.
  static void UpdateValueSensitivity();

  // --- The run: reset, continue and game over (game/run) ----------------------------

  // Every per-run field back to its start-of-run value.
  static void ResetGame();
  // Pays 2^timeSaveMe keys to continue; false (nothing changed) with too few keys.
  static bool HandleReborn();
  static void RebornGame();
  // Banks the run's coins and best score and opens the page that follows.
  static void HandleGameOver();
  // Inside the banking's save group: the run's mystery boxes become pending boxes and
  // the run joins the best runs on this device.
  static void BankRunExtras();
  // The once-in-a-lifetime welcome bonus, before the first run is banked.
  static void ShowBonusFirst();
  // How a run ends when the player gives up or cannot pay: the first-time bonus
  // once, otherwise game over.
  static void EndRunAfterCrash();
  // Takes and saves the resume point of the route.
  static void UpdateIndexRunTerrain();
  // Locks or unlocks the head start.
  static void SetAllowHoverbike(bool valueSet);
  // Announces the bonus road in the current language.
  static void ShowMessageBonusRoad(int typeMessage);
  // Shows an item model on the hero (the board under his feet) and takes it away.
  static engine::GameObject* SetModelUseItem(engine::GameObject* tran, const std::string& codeBody,
                                             engine::GameObject* itemAdd, const std::string& nameItem,
                                             bool autoScale);
  static void RemoveModelUseItem(engine::GameObject* tran, const std::string& nameItem);
  // Hides the named model on the hero and returns it (or none).
  static engine::GameObject* HideModelUseItem(engine::GameObject* tran, const std::string& nameItem);
  // A timed power-up's duration range in seconds: its base range lengthened by its upgrade level.
  static engine::Vec2 GetTimeItemUse(TypeItems codeItem);
  // Starts the timer panel of a power-up, or restarts the one already shown.
  static void SetPanelShowItem(TypeItems codeItem, const SpriteRef& icon);

  // --- Adverts and rewards (game/ads) -------------------------------------------------

  // Paces interstitials: one is attempted on every timeShowInterstitial-th call.
  static void CheckShowAds();
  // Pays one watched advert's keys or hoverboards by itemBonusViewAds.
  static void RewardKeysSkis();

  // --- Missions and challenges (game/meta) -------------------------------------------

  // The run's counters from the active mission (challenge) data; nothing with none.
  // Data that does not read is dropped (logged, saved empty) as no mission at all.
  static void ResetMissions();
  static void ResetChallenge();
  // The in-run progress panel ("3/10") and letter panel.
  static void UpdateValueMissions();
  static void UpdateValueChallenge();
  // Pays a bonus (banked with its cap and saved at once) and shows it; pointShow is unused.
  static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus, engine::Vec3 pointShow);

  // --- Tests ------------------------------------------------------------------------

  // Every field back to its process-start value: what a fresh process would see.
  static void RestoreInitialValues();
};

}  // namespace bruvask
