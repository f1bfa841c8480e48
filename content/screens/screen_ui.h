// What every screen of the main game builds with: labels that fit their box, the
// page's rounded buttons, and the small painted icons the screens share.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Painter;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace content::screens {

engine::RectTransform* RT(engine::Component* c);

// A bold label placed in its box, shrinking (then wrapping) to fit whatever the
// language makes of its text.
engine::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, float size,
                    engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 boxSize,
                    engine::HorizontalAlign align = engine::HorizontalAlign::Center,
                    engine::Color color = engine::Color::White());

// A bold text centred in its object's rect, for the templates the run copies
// (which carry no box of their own to fit to).
engine::Text* AddCentredText(engine::GameObject* g, float size, engine::Color color);

// A rounded button that calls a method on the page, with the enabled/disabled look.
engine::Button* PageButton(engine::GameObject* parent, const char* name, const std::string& label, engine::Color color,
                           engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::GameObject* page,
                           const char* method, engine::Text** labelOut = nullptr);

// A 64-pixel icon painted by draw.
std::shared_ptr<engine::Sprite> IconSprite(const char* name, void (*draw)(engine::Painter&));

void DrawCoin(engine::Painter& p);
void DrawKey(engine::Painter& p);
void DrawBoard(engine::Painter& p);
void DrawPause(engine::Painter& p);
void DrawArrow(engine::Painter& p);
void DrawGear(engine::Painter& p);
void DrawCrack(engine::Painter& p);

// The icons more than one screen shows, painted once.
struct ScreenIcons {
  std::shared_ptr<engine::Sprite> coin;
  std::shared_ptr<engine::Sprite> key;
  std::shared_ptr<engine::Sprite> board;
};
ScreenIcons PaintScreenIcons();

}  // namespace content::screens
