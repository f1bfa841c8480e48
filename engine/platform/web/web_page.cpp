// Tab visibility through emscripten's HTML5 events.
#include "engine/platform/web/web_page.h"

#include <emscripten/html5.h>

#include <utility>

namespace engine {

namespace {
// Keeps one visibility callback in a function-level static and calls it, if set, from the
// browser's visibility event.
std::function<void(bool)>& VisibilityHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (VisibilityHandler()) VisibilityHandler()(e->hidden != 0);
  // EM_FALSE reports the event as not consumed, so the browser's default handling goes on.
  return EM_FALSE;
}
}  // namespace

void WatchPageVisibility(std::function<void(bool hidden)> onHidden) {
  VisibilityHandler() = std::move(onHidden);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
}

}  // namespace engine
