// Which clip the hero plays: the run style, the action clips, the allow-tests and
// the per-frame check that brings the run clip back when an action clip ends.
#include "engine/anim/clip_player.h"
#include "engine/core/random.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/state/modules.h"

namespace bruvask {

namespace {
// Picks and starts the hero's clips. typeAniRun holds the run style and selects the clip set,
// while mesAniRunNow records the kind of the clip last started through CallAniNew. Side, jump and
// down clips replace the run clip; ReturnRunBasic watches for a clip's end and SetReturnRunBasic
// brings the run clip back. The allow-tests compare kinds as numbers through this cast, so they
// depend on the order of the TypeAniRun values.
int Kind(TypeAniRun t) { return static_cast<int>(t); }
}  // namespace

// Guards against a null clip player and an empty name as well as an unknown clip. PlayClip uses
// aniHero unchecked, so this test has to come first.
bool QeltoHeroManager::HasClip(const Clip& name) const { return aniHero && !name.empty() && aniHero->HasClip(name); }

void QeltoHeroManager::PlayClip(const Clip& name, float speed, bool loop) {
  aniHero->SetSpeed(name, speed);
  // Rewinds the clip, so one that is started again plays from its beginning.
  aniHero->SetTime(name, 0);
  aniHero->SetLoop(name, loop);
  aniHero->Play(name);
}

bool QeltoHeroManager::AnyClipPlaying() const { return aniHero && aniHero->IsPlaying(); }

float QeltoHeroManager::ClipLength(const Clip& name) const { return aniHero ? aniHero->Length(name) : 0.0f; }

// An empty list gives an empty clip, which CallAniNew refuses, so a style without clips simply
// keeps the current one.
Clip QeltoHeroManager::RandomClip(const ClipList& list) const {
  if (list.empty()) return {};
  return list[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
}

// Starts a clip and records its kind. The kind is stored only after the clip is found, so a
// missing clip leaves both the animation and mesAniRunNow as they were.
void QeltoHeroManager::CallAniNew(const Clip& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                                  float speedAdd, float maxSpeed) {
  if (!HasClip(aniClip)) return;
  mesAniRunNow = typeAni;
  float speed = numSpeedAni * speedMore + speedAdd;
  // A maxSpeed of -1 means no cap. With numSpeedAni 1, speedMore 1 and speedAdd 0.5, a cap of 1.3
  // lowers 1.5 to 1.3.
  if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
  PlayClip(aniClip, speed, loopAni);
}

// Returns how long the clip lasts in seconds at the given speed: 2 s at speed 0.5 take 4 s. Speed
// 0 is refused because of that division. mesAniRunNow is not touched.
float QeltoHeroManager::CallAniMenu(const Clip& aniClip, float speedAni, bool loopAni) {
  if (!HasClip(aniClip) || speedAni == 0) return 0;
  aniHero->SetSpeed(aniClip, speedAni);
  aniHero->SetLoop(aniClip, loopAni);
  aniHero->Play(aniClip);
  return ClipLength(aniClip) / speedAni;
}

// The run kinds must stay together in the enum, with runNormal first and runJumper last.
bool QeltoHeroManager::CheckAniRunBasic() const {
  return Kind(mesAniRunNow) >= Kind(TypeAniRun::runNormal) && Kind(mesAniRunNow) <= Kind(TypeAniRun::runJumper);
}

// False for the kinds from jumpNormal to fallJumper, so an automatic return does not put the run
// clip over them.
bool QeltoHeroManager::CheckAniAllowReturnRun() const {
  return !(Kind(mesAniRunNow) >= Kind(TypeAniRun::jumpNormal) && Kind(mesAniRunNow) <= Kind(TypeAniRun::fallJumper));
}

// Refuses a second jump while a jump clip is the current kind, and any jump during a rocket,
// jumper or cable ride.
bool QeltoHeroManager::CheckAniAllowJump() const {
  if (Kind(mesAniRunNow) >= Kind(TypeAniRun::jumpNormal) && Kind(mesAniRunNow) <= Kind(TypeAniRun::jumpSkisMagnetPower))
    return false;
  return !Modules::useRocket && !Modules::useJumper && !Modules::useCable;
}

// Unlike the test for going down, this also refuses when the skis are already in use.
bool QeltoHeroManager::CheckAniAllowSkis() const {
  return !Modules::useSkis && !Modules::useRocket && !Modules::useJumper && !Modules::useCable;
}

bool QeltoHeroManager::CheckAniAllowDown() const {
  return !Modules::useRocket && !Modules::useJumper && !Modules::useCable;
}

void QeltoHeroManager::ReturnRunBasic() {
  // Read once, before the branches below can start a new clip, so they all judge the clip that was
  // playing on entry.
  const bool playing = AnyClipPlaying();
  if (Modules::statusGame == StatusGame::flyScene && !playing &&
      (mesAniRunNow == TypeAniRun::balloonUp || mesAniRunNow == TypeAniRun::balloonDown)) {
    // The end of balloonDown hands over to running and normal play; the end of balloonUp starts
    // the looping driver clip and the flight.
    if (mesAniRunNow == TypeAniRun::balloonDown) {
      SetReturnRunBasic(true);
      Modules::statusGame = StatusGame::play;
    } else {
      CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1, 0, Modules::maxSpeedAni);
      FlyBalloon();
    }
  }
  // The crack panel waits until the fall clip has finished.
  if (Modules::statusGame == StatusGame::over && statusHero == StatusHero::fallB && !playing) ShowPanelCrack();
  // After a landing above, statusGame is already play, so this test can pass in the same call if
  // no run clip has taken over.
  if (Modules::statusGame == StatusGame::play && !CheckAniRunBasic() && !playing) SetReturnRunBasic(true);
}

// Loops the clip of the current style at numSpeedAni plus moreSpeedAni, capped at maxSpeedAni. The
// kind recorded equals the style, which is what CheckAniRunBasic looks for.
void QeltoHeroManager::PlayRunClip() {
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      CallAniNew(aniRunNormal, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runMagnet:
      CallAniNew(aniRunMagnet, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(aniRunSkis, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(aniRunSkisMagnet, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runRocket:
      CallAniNew(aniRunRocket, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runRocketMagnet:
      CallAniNew(aniRunRocketMagnet, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runCable:
      CallAniNew(aniRunCable, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runCableMagnet:
      CallAniNew(aniRunCableMagnet, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case TypeAniRun::runJumper:
      CallAniNew(aniRunJumper, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    default:
      break;
  }
}

// Returns the hero to running. With autoReturn true it respects the jump and fall kinds; with
// false it replaces them as well.
void QeltoHeroManager::SetReturnRunBasic(bool autoReturn) {
  // A true result from ResetDown ends the return here, before any clip or status changes.
  if (ResetDown(true, true)) return;
  if (overBonusRoad) return;
  if (autoReturn && !CheckAniAllowReturnRun()) return;
  // After the callSkis clip, a run clip starts only if the style is one of the two skis styles.
  // This path returns early, so skisHide and AutoControlLast are left out.
  if (mesAniRunNow == TypeAniRun::callSkis) {
    if (typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet) PlayRunClip();
    RemoveSpeedSlow();
    statusHero = StatusHero::run;
    return;
  }
  PlayRunClip();
  if ((typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet) && skisHide)
    skisHide->SetActive(true);
  statusHero = StatusHero::run;
  AutoControlLast();
}

// Plays a sideways move once at 0.75 of numSpeedAni, with no cap. It does not loop, so it ends by
// itself and ReturnRunBasic can bring the run clip back.
void QeltoHeroManager::PlaySideClip(bool left) {
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      CallAniNew(left ? aniLeftNormal : aniRightNormal, left ? TypeAniRun::moveNormalLeft : TypeAniRun::moveNormalRight,
                 false, 0.75f, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      CallAniNew(left ? aniLeftMagnet : aniRightMagnet, left ? TypeAniRun::moveMagnetLeft : TypeAniRun::moveMagnetRight,
                 false, 0.75f, 0, -1);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(left ? aniLeftSkis : aniRightSkis, left ? TypeAniRun::moveSkisLeft : TypeAniRun::moveSkisRight, false,
                 0.75f, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(left ? aniLeftSkisMagnet : aniRightSkisMagnet,
                 left ? TypeAniRun::moveSkisMagnetLeft : TypeAniRun::moveSkisMagnetRight, false, 0.75f, 0, -1);
      break;
    case TypeAniRun::runRocket:
      CallAniNew(left ? aniLeftRocket : aniRightRocket, left ? TypeAniRun::moveRocketLeft : TypeAniRun::moveRocketRight,
                 false, 0.75f, 0, -1);
      break;
    case TypeAniRun::runRocketMagnet:
      CallAniNew(left ? aniLeftRocketMagnet : aniRightRocketMagnet,
                 left ? TypeAniRun::moveRocketMagnetLeft : TypeAniRun::moveRocketMagnetRight, false, 0.75f, 0, -1);
      break;
    case TypeAniRun::runCable:
      // The cable styles hold lists of side clips and draw one at random; the other styles have a
      // single clip per side.
      CallAniNew(RandomClip(left ? aniLeftCable : aniRightCable),
                 left ? TypeAniRun::moveCableLeft : TypeAniRun::moveCableRight, false, 0.75f, 0, -1);
      break;
    case TypeAniRun::runCableMagnet:
      CallAniNew(RandomClip(left ? aniLeftCableMagnet : aniRightCableMagnet),
                 left ? TypeAniRun::moveCableMagnetLeft : TypeAniRun::moveCableMagnetRight, false, 0.75f, 0, -1);
      break;
    // runJumper has no side clip, so the current clip goes on.
    default:
      break;
  }
}

void QeltoHeroManager::PlayJumpClip() {
  const bool power = Modules::usePower;
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      // With power, the normal and magnet styles loop their jump clip at speed 2. A looping clip
      // does not end by itself, so something other than the clip's end has to replace it.
      if (power)
        CallAniNew(RandomClip(aniJumpPower), TypeAniRun::jumpPower, true, 2, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpNormal), TypeAniRun::jumpNormal, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      if (power)
        CallAniNew(RandomClip(aniJumpMagnetPower), TypeAniRun::jumpMagnetPower, true, 2, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpMagnet), TypeAniRun::jumpMagnet, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runSkis:
      // On skis, power changes the clip and its kind but not the playback: both jumps play once at
      // 1.75.
      if (power)
        CallAniNew(RandomClip(aniJumpSkisPower), TypeAniRun::jumpSkisPower, false, 1.75f, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpSkis), TypeAniRun::jumpSkis, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      if (power)
        CallAniNew(RandomClip(aniJumpSkisMagnetPower), TypeAniRun::jumpSkisMagnetPower, false, 1.75f, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpSkisMagnet), TypeAniRun::jumpSkisMagnet, false, 1.75f, 0, -1);
      break;
    // Rocket, cable and jumper styles have no jump clip, in line with the rides CheckAniAllowJump
    // refuses.
    default:
      break;
  }
}

// Plays a random down clip once at plain numSpeedAni. The rocket, cable and jumper styles have
// none and keep their clip.
void QeltoHeroManager::PlayDownClip() {
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      CallAniNew(RandomClip(aniDownNormal), TypeAniRun::downNormal, false, 1, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      CallAniNew(RandomClip(aniDownMagnet), TypeAniRun::downMagnet, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(RandomClip(aniDownSkis), TypeAniRun::downSkis, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(RandomClip(aniDownSkisMagnet), TypeAniRun::downSkisMagnet, false, 1, 0, -1);
      break;
    default:
      break;
  }
}

}  // namespace bruvask
