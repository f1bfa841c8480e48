// What the results, high-score, shop and mystery-box pages share: captions in the
// current language and font, and moving from one page to another or back to the
// main game page.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bruvask {

// The caption list's text for the current language, in its font A (or B, for notes).
void Caption(engine::Text* t, const std::vector<std::string>& list, bool noteFont = false);
void CaptionText(engine::Text* t, const std::string& text, bool noteFont = false);
// Shows the page root `to`, hides `from` and starts the page on to's "MainCamera".
void SwitchPage(engine::GameObject* from, engine::GameObject* to);
// Back to the main game page from `from`: after a run the page is reset (to the
// menu, or straight into a run when play is asked); from the menu a run starts when
// play is asked.
void BackToMainPage(engine::GameObject* from, bool play);
// From the menu: opens the mystery-box page when boxes wait in the store (bought or
// banked and never opened), leading back to the menu. Returns whether it opened.
bool OpenPendingBoxes();

}  // namespace bruvask
