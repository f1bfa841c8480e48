/*
 * Paints the pictures for four house adverts and sets up the controller that shows them.
 * BuildAdverts is the way in: it puts the controller on a new object, gathers the adverts, and
 * wraps them in a service that the controller keeps. Gathering them paints each picture on the
 * spot, so the drawing is done by the time the service exists.
 */
#include "content/adverts.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"
#include "game/ads/ad_control.h"
#include "game/ads/house_ads.h"

namespace content {

using namespace engine;

namespace {

// The glow goes down first, white at a quarter opacity in the middle and fading to nothing 64
// pixels out, so that draw paints over it.
std::shared_ptr<Sprite> Picture(const char* name, void (*draw)(Painter&)) {
  Painter p(128, 128);
  p.FillRadialGradient({64, 64}, 64, Color{1, 1, 1, 0.25f}, Color{1, 1, 1, 0});
  draw(p);
  return Sprite::FromTexture(p.ToTexture(name));
}

void DrawBoards(Painter& p) {
  p.FillRoundedRect({14, 48, 100, 34}, 17, Color::Hex(0xC2185B));
  p.FillRoundedRect({16, 52, 96, 28}, 14, Color::Hex(0xFF4081));
  p.FillRoundedRect({30, 62, 68, 8}, 4, Color::White());
  for (float x : {34.0f, 94.0f}) p.FillCircle({x, 44}, 7, Color::Hex(0x29B6F6));
  p.FillStar({102, 100}, 14, 6, 5, Color::Hex(0xFFF176));
}

void DrawMagnet(Painter& p) {
  p.FillRing({64, 70}, 18, 40, Color::Hex(0xE53935));
  // The arms line up with the ring: its hole ends at 64 - 18 = 46 and 64 + 18 = 82, which are the
  // inner edges of the two bars.
  p.FillRoundedRect({20, 14, 26, 56}, 2, Color::Hex(0xE53935));
  p.FillRoundedRect({82, 14, 26, 56}, 2, Color::Hex(0xE53935));
  p.FillRoundedRect({24, 14, 18, 20}, 2, Color::Hex(0xECEFF1));
  p.FillRoundedRect({86, 14, 18, 20}, 2, Color::Hex(0xECEFF1));
  for (float x : {18.0f, 110.0f}) p.FillCircle({x, 110}, 8, Color::Hex(0xFFC83A));
}

void DrawDoubleCoins(Painter& p) {
  p.FillCircle({48, 60}, 34, Color::Hex(0xC78A00));
  p.FillCircle({48, 60}, 29, Color::Hex(0xFFC83A));
  p.FillCircle({80, 72}, 34, Color::Hex(0xC78A00));
  p.FillCircle({80, 72}, 29, Color::Hex(0xFFD54A));
  p.FillRoundedRect({75, 54, 10, 36}, 4, Color::Hex(0xFFF1B0));
}

void DrawKeys(Painter& p) {
  p.FillRing({40, 64}, 12, 26, Color::Hex(0x29B6F6));
  p.FillRoundedRect({60, 57, 54, 14}, 5, Color::Hex(0x29B6F6));
  p.FillRoundedRect({92, 38, 10, 22}, 3, Color::Hex(0x29B6F6));
  p.FillRoundedRect({76, 42, 10, 18}, 3, Color::Hex(0x29B6F6));
  p.FillStar({100, 102}, 13, 5, 5, Color::White());
}

bruvask::HouseAdOptions HouseAdverts() {
  bruvask::HouseAdOptions o;
  o.creatives = {
      {"HOVERBOARDS", "Double-tap to ride one through a crash. New boards wait in the chooser!", Color::Hex(0x4A148C),
       Color::Hex(0xFF80AB), Picture("AdBoards", DrawBoards)},
      {"COIN MAGNET", "Grab the magnet and every coin on the route flies to you.", Color::Hex(0x0D3B66),
       Color::Hex(0xFFC83A), Picture("AdMagnet", DrawMagnet)},
      {"DOUBLE YOUR COINS", "Watch a short video on the results page and bank twice the coins.", Color::Hex(0x1B5E20),
       Color::Hex(0xFFE082), Picture("AdCoins", DrawDoubleCoins)},
      {"FREE KEYS", "Keys let you keep running after a crash. Get one free from the menu!", Color::Hex(0x01579B),
       Color::Hex(0x80D8FF), Picture("AdKeys", DrawKeys)},
  };
  // An unset variable leaves the options as they are; a set one, even if empty, goes to
  // SetFailures as it stands.
  if (const char* fail = std::getenv("BRUVASK_ADS_FAIL")) o.SetFailures(fail);
  return o;
}

}  // namespace

void BuildAdverts(World& w) {
  GameObject* host = w.CreateObject("AdControl");
  auto* control = host->AddComponent<bruvask::AdControl>();
  control->service = std::make_shared<bruvask::HouseAdService>(host, HouseAdverts());
}

}  // namespace content
