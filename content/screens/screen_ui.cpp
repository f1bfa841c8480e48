/*
 * Turns a parent object, a position and a style into finished labels, buttons and icons for the
 * screen builders. Text from both labels and page buttons ends in the same fitting step, which
 * runs after the box is placed. Icons take another path: a draw function paints a 64-pixel canvas,
 * which becomes a texture and then a sprite. Nothing is cached here, so every call makes new
 * objects, and sharing an icon means passing its pointer on.
 */
#include "content/screens/screen_ui.h"

#include <algorithm>
#include <utility>

#include "engine/render/painter.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"

namespace content::screens {

using namespace engine;

namespace {

// The smallest size a label shrinks to before it wraps: still readable on a phone.
constexpr float kLabelFloor = 14;

// Texts change length with the language, so every label fits itself to its box.
void FitToBox(Text* t) {
  t->wrap = true;
  // The floor never exceeds the label's own size: a 30-point label may shrink to 14, while a
  // 12-point one keeps 12.
  t->ShrinkToFit(std::min(kLabelFloor, t->fontSize));
}

}  // namespace

// Callers use the result unchecked, so c must not be null and its object must carry a
// RectTransform.
RectTransform* RT(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Vec2 anchor, Vec2 pos,
            Vec2 boxSize, HorizontalAlign align, Color color) {
  Text* t = ui::CreateText(parent, name, text, StandardFont(FontScript::Latin, FontWeight::Bold), size, color);
  RT(t)->Place(anchor, pos, boxSize);
  t->horizontalAlign = align;
  t->verticalAlign = VerticalAlign::Middle;
  FitToBox(t);
  return t;
}

Text* AddCentredText(GameObject* g, float size, Color color) {
  auto* label = g->AddComponent<engine::Text>();
  label->font = StandardFont(FontScript::Latin, FontWeight::Bold);
  label->fontSize = size;
  label->horizontalAlign = HorizontalAlign::Center;
  label->verticalAlign = VerticalAlign::Middle;
  label->color = color;
  return label;
}

Button* PageButton(GameObject* parent, const char* name, const std::string& label, Color color, Vec2 anchor, Vec2 pos,
                   Vec2 size, GameObject* page, const char* method, engine::Text** labelOut) {
  Button* b = ui::CreateButton(parent, name, label, StandardFont(FontScript::Latin, FontWeight::Bold), color, 14);
  RT(b)->Place(anchor, pos, size);
  b->pressedScale = 0.94f;
  // With no page the button is built without a click handler.
  if (page) b->AddClick(page, method);
  auto* look = b->gameObject()->AddComponent<bruvask::NewBtnStatus>();
  look->myBackground = b->gameObject();
  look->enableColorBackground = color;
  if (GameObject* l = b->gameObject()->FindChild("Label")) {
    look->myText = l->GetComponent<engine::Text>();
    // The size delta counts from the stretched edges, so it comes after Stretch: a 160 by 56
    // button leaves its label 144 by 52.
    RT(look->myText)->Stretch();
    RT(look->myText)->SetSizeDelta({-16, -4});  // clear of the rounded ends
    FitToBox(look->myText);
    // Written only when the button has a "Label" child; otherwise the caller's pointer keeps its
    // old value.
    if (labelOut) *labelOut = look->myText;
  }
  return b;
}

std::shared_ptr<Sprite> IconSprite(const char* name, void (*draw)(Painter&)) {
  Painter p(64, 64);
  draw(p);
  return Sprite::FromTexture(p.ToTexture(name));
}

void DrawCoin(Painter& p) {
  p.FillCircle({32, 32}, 30, Color::Hex(0xC78A00));
  p.FillCircle({32, 32}, 26, Color::Hex(0xFFC83A));
  p.FillRoundedRect({28, 18, 8, 28}, 3, Color::Hex(0xFFF1B0));
}
void DrawKey(Painter& p) {
  // The ring reaches x 36 and the shaft starts at 32, so they join without a gap, while the hole
  // ends at 29 and stays open.
  p.FillRing({22, 32}, 7, 14, Color::Hex(0x29B6F6));
  p.FillRoundedRect({32, 28, 26, 8}, 3, Color::Hex(0x29B6F6));
  p.FillRoundedRect({48, 18, 6, 12}, 2, Color::Hex(0x29B6F6));
}
void DrawBoard(Painter& p) {
  p.FillRoundedRect({8, 22, 48, 20}, 10, Color::Hex(0xFF4081));
  p.FillRoundedRect({14, 29, 36, 6}, 3, Color::White());
}
void DrawPause(Painter& p) {
  p.FillCircle({32, 32}, 30, Color::Hex(0x2E7DF6));
  p.FillRoundedRect({20, 18, 9, 28}, 3, Color::White());
  p.FillRoundedRect({35, 18, 9, 28}, 3, Color::White());
}
void DrawArrow(Painter& p) {
  // Points left at rotation 0; the guide turns it.
  p.FillPolygon({{6, 32}, {30, 8}, {30, 22}, {58, 22}, {58, 42}, {30, 42}, {30, 56}}, Color::White());
}
void DrawGear(Painter& p) {
  p.FillStar({32, 32}, 30, 22, 8, Color::White());
  // The hub is painted, not cut out, so it passes for a hole only on this same blue.
  p.FillCircle({32, 32}, 10, Color::Hex(0x2E7DF6));
}
void DrawCrack(Painter& p) {
  const Color c{1, 1, 1, 0.85f};
  // Five arms leave the centre; the last two pairs are branches that start close to the first two
  // arms.
  for (auto [a, b] : {std::pair<Vec2, Vec2>{{32, 32}, {2, 50}}, {{32, 32}, {60, 58}}, {{32, 32}, {50, 2}},
                      {{32, 32}, {8, 6}}, {{32, 32}, {62, 24}}, {{18, 42}, {10, 62}}, {{46, 46}, {40, 63}}})
    p.StrokeLine(a, b, 1.6f, c);
  p.FillRing({32, 32}, 5, 7, c);
}

ScreenIcons PaintScreenIcons() {
  ScreenIcons icons;
  icons.coin = IconSprite("IconCoin", DrawCoin);
  icons.key = IconSprite("IconKey", DrawKey);
  icons.board = IconSprite("IconBoard", DrawBoard);
  return icons;
}

}  // namespace content::screens
