// UI element builders.
#include "engine/ui/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::ui {

namespace {
// Any handler component counts, enabled or not, so a button that is switched off for now still
// keeps its graphics as press targets.
bool HasHandler(const GameObject* g) {
  for (const auto& c : g->Components())
    if (dynamic_cast<const PointerHandler*>(c.get())) return true;
  return false;
}

// The flag travels down the tree: once an object has a handler, its whole subtree counts as
// handled and stays untouched. A plain panel holding a button loses its own raycast target, while
// the button's face and label keep theirs. Targets are only switched off here, never back on.
void LetPressesThrough(GameObject* g, bool handled) {
  handled = handled || HasHandler(g);
  if (!handled)
    for (const auto& c : g->Components())
      if (auto* graphic = dynamic_cast<Graphic*>(c.get())) graphic->raycastTarget = false;
  for (GameObject* ch : g->Children()) LetPressesThrough(ch, handled);
}
}  // namespace

void LetPressesThrough(GameObject* root) {
  if (root) LetPressesThrough(root, false);
}

Canvas* CreateCanvas(World& world, std::string name, int sortOrder, float match) {
  GameObject* g = world.CreateObject(std::move(name));
  g->AddComponent<RectTransform>();
  auto* c = g->AddComponent<Canvas>();
  c->sortOrder = sortOrder;
  c->matchWidthOrHeight = match;
  return c;
}

// The parent must not be null: its world and layer are read at once. The layer is copied at
// creation, so a later change of the parent's layer does not come through here.
RectTransform* CreateRect(GameObject* parent, std::string name) {
  GameObject* g = parent->GetWorld().CreateObject(std::move(name), parent);
  g->SetLayer(parent->Layer());
  return g->AddComponent<RectTransform>();
}

Image* CreateImage(GameObject* parent, std::string name, Color color, float radius) {
  auto* rt = CreateRect(parent, std::move(name));
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  return img;
}

Text* CreateText(GameObject* parent, std::string name, std::string text, std::shared_ptr<Font> font, float size,
                 Color color) {
  auto* rt = CreateRect(parent, std::move(name));
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = std::move(text);
  t->font = std::move(font);
  t->fontSize = size;
  t->color = color;
  return t;
}

Button* CreateButton(GameObject* parent, std::string name, std::string label, std::shared_ptr<Font> font,
                     Color color, float radius) {
  Image* img = CreateImage(parent, std::move(name), color, radius);
  GameObject* g = img->gameObject();
  auto* b = g->AddComponent<Button>();
  // The tint goes to the background image, not to the label. A press that hits the label still
  // reaches the button, because the handler search climbs from the hit object to its ancestors.
  b->targetGraphic = img;
  Text* t = CreateText(g, "Label", std::move(label), std::move(font), 26);
  t->gameObject()->GetComponent<RectTransform>()->Stretch();
  t->horizontalAlign = HorizontalAlign::Center;
  t->verticalAlign = VerticalAlign::Middle;
  t->wrap = false;
  return b;
}

Slider* CreateSlider(GameObject* parent, std::string name, Color track, Color fill, Color handle) {
  Image* bg = CreateImage(parent, std::move(name), track, 8);
  GameObject* g = bg->gameObject();
  auto* s = g->AddComponent<Slider>();
  Image* f = CreateImage(g, "Fill", fill, 8);
  // Fill and handle are left out of hit testing, so presses land on the track image, whose object
  // holds the slider.
  f->raycastTarget = false;
  s->fillRect = f->gameObject()->GetComponent<RectTransform>();
  RectTransform* area = CreateRect(g, "HandleArea");
  area->Stretch();
  Image* h = CreateImage(area->gameObject(), "Handle", handle, 14);
  h->raycastTarget = false;
  auto* hr = h->gameObject()->GetComponent<RectTransform>();
  // The slider anchors the handle at a single x and over the full height, so this delta means 28
  // units wide and 8 units taller than its area.
  hr->SetSizeDelta({28, 8});
  s->handleRect = hr;
  // Needs both rects assigned first; it places them for the slider's starting value.
  s->RefreshVisuals();
  return s;
}

ScrollRect* CreateScrollView(GameObject* parent, std::string name, bool horizontal, bool vertical,
                             RectTransform** content) {
  Image* bg = CreateImage(parent, std::move(name), Color{0, 0, 0, 0.25f}, 10);
  GameObject* g = bg->gameObject();
  auto* sr = g->AddComponent<ScrollRect>();
  sr->horizontal = horizontal;
  sr->vertical = vertical;
  RectTransform* view = CreateRect(g, "Viewport");
  view->Stretch(4);
  // The mask clips what lies below the viewport in the tree, so the content is cut while the
  // background image around it is not.
  view->gameObject()->AddComponent<RectMask>();
  RectTransform* c = CreateRect(view->gameObject(), "Content");
  // Anchors and pivot share the upper left corner (y is up), so content that grows extends right
  // and down from a fixed corner.
  c->SetAnchors({0, 1}, {0, 1});
  c->SetPivot({0, 1});
  c->SetAnchoredPosition({0, 0});
  sr->viewport = view;
  sr->content = c;
  if (content) *content = c;
  return sr;
}

}  // namespace engine::ui
