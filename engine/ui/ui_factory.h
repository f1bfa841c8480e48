// Builders for common UI element trees, so content code reads as a layout.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

// A root object with a Canvas laid out on the 480 x 800 reference screen.
Canvas* CreateCanvas(World& world, std::string name, int sortOrder = 0, float matchWidthOrHeight = 0);
// An empty element under a parent.
RectTransform* CreateRect(GameObject* parent, std::string name);
Image* CreateImage(GameObject* parent, std::string name, Color color, float cornerRadius = 0);
Text* CreateText(GameObject* parent, std::string name, std::string text, std::shared_ptr<Font> font, float size,
                 Color color = Color::White());
// A rounded button with a centred label child named "Label".
Button* CreateButton(GameObject* parent, std::string name, std::string label, std::shared_ptr<Font> font,
                     Color color, float cornerRadius = 12);
// A track with a fill ("Fill") and a round handle ("Handle").
Slider* CreateSlider(GameObject* parent, std::string name, Color track, Color fill, Color handle);
// A clipped viewport ("Viewport") holding the content ("Content") returned through `content`.
ScrollRect* CreateScrollView(GameObject* parent, std::string name, bool horizontal, bool vertical,
                             RectTransform** content);

// Makes every graphic under root (root included) that no pointer handler owns, on its
// object or an ancestor up to root, transparent to presses: decorations laid over a
// touch surface (counters, labels, banners) must not swallow the presses meant for it,
// while buttons and their faces keep theirs.
void LetPressesThrough(GameObject* root);

}  // namespace engine::ui
