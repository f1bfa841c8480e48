// The showcase scene: a stretch of the three-lane route (lanes, rails, barriers,
// wagons, buildings, coins with sparkles, blob shadows) under a gradient sky with
// fog and the world bend, and a UI panel with "Tap to play" in all eleven languages
// and a working button, slider, scroll strip and radial timer. Made of engine parts
// alone, so the engine's render tests draw it without the game; the desktop app shows
// it with --scene Showcase and the render benchmark draws it too.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace engine::samples {

constexpr const char* kShowcaseScene = "Showcase";
// The same route without the panel.
constexpr const char* kShowcaseWorldScene = "ShowcaseWorld";

struct ShowcaseRow {
  std::string_view code;  // the language's short code; the row's text object is "TapToPlay_<code>"
  std::string_view text;
};

// "Tap to play" in language order.
inline constexpr std::array<ShowcaseRow, 11> kShowcaseRows = {{
    {"EN", "Tap to play"},
    {"RU", "Побежали!"},
    {"FR", "Appuyez pour jouer"},
    {"DE", "Tippen sie spielen"},
    {"ES", "Toque para jugar"},
    {"PT", "Toque para jogar"},
    {"SA", "انقر للعب"},
    {"JP", "タップして 再生する"},
    {"KR", "재생하려면 탭하세요"},
    {"CN", "点击播放"},
    {"VN", "Táp để chơi"},
}};

// The panel's heading is the title given (the app names its own product there).
void BuildShowcase(engine::World& world, const std::string& title = "Showcase");
void BuildShowcaseWorld(engine::World& world);

}  // namespace engine::samples
