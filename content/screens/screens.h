// The main game's screens, one builder each. Each hangs its screen under the main
// game's canvas (or builds its own canvas) and hands the page the objects it drives.
// A new page adds a file and a line to BuildMainGame.
#pragma once

#include <memory>
#include <vector>

#include "content/screens/screen_ui.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace bruvask {
class PageMainGame;
}  // namespace bruvask

namespace content {
struct Characters;
}  // namespace content

namespace content::screens {

// The length of a plain route segment, the streamer's step when no route pool was built.
constexpr float kPlainSegmentLength = 30;

// The camera with the page, its follow, its route streamer and its animator. Built
// inactive so the page wakes up with its fields set: switch it on once the screens
// are built.
bruvask::PageMainGame* BuildCameraRig(engine::World& w, engine::GameObject* root,
                                      const std::vector<engine::GameObject*>& plainSegments, const Characters& chars);

// The touch surface under every screen: swipes and double taps go to the page.
void BuildTouchSurface(engine::GameObject* ui, bruvask::PageMainGame& page);
// The menu over the hero: tap to play, counters, settings and the menu buttons.
void BuildMenu(engine::GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The run's screen (coins, score, multiplier, pause, the bonus-road banner), the
// first-run guide and the cracked glass.
void BuildHud(engine::GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The floating "+N" a gain shows for a moment.
void BuildAddPointEffect(engine::World& w, bruvask::PageMainGame& page);
// The save-me offer after a crash.
void BuildSaveMe(engine::GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The pause card and the count-down before play resumes.
void BuildPause(engine::World& w, engine::GameObject* ui, bruvask::PageMainGame& page);
// The free-key and free-hoverboard boxes and the key-shortage box (after the menu).
void BuildRewardBoxes(engine::GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The first-time bonus card.
void BuildBonusFirst(engine::GameObject* ui, bruvask::PageMainGame& page);
// The results page, and the same page for a new best score.
void BuildResults(engine::World& w, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The settings box behind the menu's gear, the language list it opens and the rate
// box; curvedWorld is the object the curved-world setting switches.
void BuildSettings(engine::GameObject* ui, bruvask::PageMainGame& page, engine::GameObject* curvedWorld);
// The flag of every language, in the text table's order.
std::vector<std::shared_ptr<engine::Sprite>> PaintLanguageIcons();
// The hero and hoverboard chooser behind the menu's HERO button.
void BuildHeroChooser(engine::World& w, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The badge on heroes and boards that are on sale.
std::shared_ptr<engine::Sprite> PaintSaleBadge();
// The shop: single items and upgrades.
void BuildShop(engine::World& w, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The mystery-box page, and the check at start for boxes still waiting.
void BuildMysteryBox(engine::World& w, bruvask::PageMainGame& page, const ScreenIcons& icons);
// The missions and challenges boxes, their in-run panels and the bonus card.
void BuildMissions(engine::GameObject* ui, bruvask::PageMainGame& page);
// The note, once a start, that progress cannot be saved; over every other screen.
void BuildSaveWarning(engine::World& w, engine::GameObject* parent);

}  // namespace content::screens
