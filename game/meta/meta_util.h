// Small helpers the missions and challenges code shares: texts in the player's
// language and font, and the main game page's object.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bruvask {

// The entry of a localized list for the current language (English when it has none).
const std::string& LocalText(const std::vector<std::string>& list);
// Sets the label's text from a localized list in the language's font A (headings,
// captions, values) or B (notes).
void SetLocalText(engine::Text* t, const std::vector<std::string>& list, bool noteFont);
// Gives the label the language's font A.
void ApplyFontA(engine::Text* t);
// The object carrying the main game page, or none outside the main game.
engine::GameObject* MainGamePageObject();

}  // namespace bruvask
