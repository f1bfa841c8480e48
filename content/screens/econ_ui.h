// What the results, high-score, shop and mystery-box pages build with: the page's
// backdrop, the coin and key counters, the hero's own stage with a camera that draws
// him into the page, and the painted icons of the shop's things.
#pragma once

#include <memory>
#include <string>

#include "content/screens/screen_ui.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Text;
class World;
struct Sprite;
}  // namespace engine

namespace content::screens {

// Placed by its centre: pos is where the middle of the box sits from the anchor.
void CPlace(engine::Component* c, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// A Label placed by its centre.
engine::Text* CLabel(engine::GameObject* parent, const char* name, const std::string& text, float size,
                     engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 boxSize,
                     engine::HorizontalAlign align = engine::HorizontalAlign::Center,
                     engine::Color color = engine::Color::White());
// A PageButton placed by its centre.
engine::Button* CButton(engine::GameObject* parent, const char* name, const std::string& label, engine::Color color,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::GameObject* page,
                        const char* method, engine::Text** labelOut = nullptr);

// The page's full-screen backdrop: a deep blue with a lighter glow towards the top.
void PageBackdrop(engine::GameObject* page);
// A dark pill with an icon and a count, anchored at the page's top corner.
engine::Text* CounterPill(engine::GameObject* page, const char* name, const std::shared_ptr<engine::Sprite>& icon,
                          engine::Vec2 anchor, engine::Vec2 pos);
// The hero's stage, far below the city, seen by its own camera into a picture placed
// on the page at pos (anchor) with the given size. Returns the stage the page puts
// the hero under.
engine::GameObject* HeroStage(engine::World& w, engine::GameObject* page, const char* name, engine::Vec2 anchor,
                              engine::Vec2 pos, engine::Vec2 size, float stageX);
// A rounded card.
engine::GameObject* Card(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, engine::Color color);

void DrawChest(engine::Painter& p);
void DrawHeadStartIcon(engine::Painter& p);
void DrawBooster(engine::Painter& p);
void DrawRays(engine::Painter& p);
void DrawBurst(engine::Painter& p);
void DrawAdvert(engine::Painter& p);
void DrawUpgrade(engine::Painter& p, int code);

}  // namespace content::screens
