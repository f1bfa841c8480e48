// Small scene helpers the run's behaviours share: animator triggers, labels, finding the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace bruvask {

class PageMainGame;

// Sets a trigger on the object's animator, if it has one.
void FireTrigger(engine::GameObject* obj, std::string_view trigger);
// Sets the text of the object's label, if it has one.
void SetLabel(engine::GameObject* obj, const std::string& text);
// The entry of a localized list for the current language.
const std::string& Localized(const std::vector<std::string>& list);
// The main game page (on "CamContent" under the main game root); null outside the run scene.
PageMainGame* FindPageMainGame();
void SetActiveIf(engine::GameObject* obj, bool active);

}  // namespace bruvask

#include "engine/core/math.h"
#include "game/text/font_face.h"

namespace engine {
class Text;
}

namespace bruvask {
// The screen size in pixels, as the touch rules scale by it.
engine::Vec2 ScreenSizePixels();
// Gives a label the engine font that draws the language's font.
void ApplyFont(engine::Text* text, const LangFont& font);
}  // namespace bruvask
