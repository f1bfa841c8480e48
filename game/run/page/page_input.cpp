// The main game page's input: keys and a controller's d-pad, swipes and double taps.
#include <cmath>
#include <string>

#include "game/run/page/page_main_game.h"

#include "engine/platform/input.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"

namespace bruvask {

void PageMainGame::HandleKeys() {
  // Keys and a controller's d-pad go through the same calls as a swipe, as a fresh
  // swipe would (the buffer may take them); Space is the double tap.
  QeltoHeroManager* hero = Hero();
  if (!hero) return;
  using engine::Input;
  using engine::Key;
  // The tests are independent, so two keys pressed in the same frame both reach the hero, in the
  // order written here.
  if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) hero->MoveLeft(true);
  if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) hero->MoveRight(true);
  if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W)) hero->MoveUp(true);
  if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S)) hero->MoveDown(true);
  if (Input::GetKeyDown(Key::Space)) hero->UseSkis();
  // Return starts a run only from a visible menu with no box open, so it cannot start one behind a
  // box.
  if (Input::GetKeyDown(Key::Return) && Modules::statusGame == StatusGame::menu && containUIMenu &&
      containUIMenu->ActiveInHierarchy() && CheckNoMessageShow())
    ClickPlayGame(true);
}


// A press within the radius of the last one, before ResetDoubleTap fires at 0.25 seconds, is a
// double tap and acts at once, without waiting for the release. Every press also starts a possible
// swipe.
void PageMainGame::InputButtonDown() {
  const engine::Vec2 p = engine::Input::PointerPosition();
  const auto screen = ScreenSizePixels();
  // Scaled by width: on a screen twice as wide as KTCScenes.x the radius is 20 pixels.
  const float tapRadius = 10.0f * screen.x / Modules::KTCScenes.x;
  if ((p - oldTap).Length() > tapRadius) {
    oldTap = p;
    Invoke("ResetDoubleTap", 0.25f);
  } else {
    if (QeltoHeroManager* hero = Hero()) hero->UseSkis();
    // Moved far away so that a third quick tap begins a new pair and does not count as another
    // double tap.
    oldTap = {-1000, -1000};
  }
  startPos = p;
  firstSwipe = true;
}

// Called while the pointer is held. The axis with the larger travel decides the direction, and an
// exact tie counts as vertical. Until the threshold is passed firstSwipe stays set and the next
// call measures again from startPos; after that the press gives no second move.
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
    // InputButtonUp empties oldSwipe, so this is true for a swipe that follows a release and false
    // when a new press began without one.
    const bool checkMoreMove = oldSwipe.empty();
    oldSwipe = sx > 0 ? "right" : "left";
    firstSwipe = false;
    if (hero) sx > 0 ? hero->MoveRight(checkMoreMove) : hero->MoveLeft(checkMoreMove);
  } else {
    if (dy <= minSwipeDistY * screen.y / Modules::KTCScenes.y) return;
    // The pointer's y grows upwards, so a positive difference is a swipe up.
    const float sy = p.y - startPos.y;
    if (sy == 0) return;
    const bool checkMoreMove = oldSwipe.empty();
    oldSwipe = sy > 0 ? "up" : "down";
    firstSwipe = false;
    if (hero) sy > 0 ? hero->MoveUp(checkMoreMove) : hero->MoveDown(checkMoreMove);
  }
}

// Update also calls this while time is stopped, so a swipe begun before a pause is dropped and a
// new press is needed after it.
void PageMainGame::InputButtonUp() {
  oldSwipe.clear();
  firstSwipe = false;
}

void PageMainGame::ResetDoubleTap() { oldTap = {-1000, -1000}; }

}  // namespace bruvask
