// The browser's side of the SDL back end: what a tab has that a window has not. The
// page (app/web/pre.js) mounts the saved-data folder on IndexedDB before the game
// starts and copies it back after every durable write; this tells the game when the
// tab is hidden or shown, which the animation-frame loop alone cannot, as a hidden
// tab gets no frames at all.
#pragma once

#include <functional>

namespace engine {

// The folder the page keeps in IndexedDB; the game's data folder.
inline constexpr const char* kWebDataFolder = "/data";

// Calls onHidden(true) the moment the tab is hidden and onHidden(false) when it shows
// again. One handler; a second call replaces the first.
void WatchPageVisibility(std::function<void(bool hidden)> onHidden);

}  // namespace engine
