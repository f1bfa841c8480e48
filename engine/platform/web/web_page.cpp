// Tab visibility through emscripten's HTML5 events; the data folder's state from the page.
#include "engine/platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace engine {

namespace {
std::function<void(bool)>& VisibilityHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (VisibilityHandler()) VisibilityHandler()(e->hidden != 0);
  return EM_FALSE;
}

// clang-format off
EM_JS(int, PageDataPersisted, (), {
  return Module.bruvaskStorage && Module.bruvaskStorage.idle() ? 1 : 0;
});
// clang-format on
}  // namespace

void WatchPageVisibility(std::function<void(bool hidden)> onHidden) {
  VisibilityHandler() = std::move(onHidden);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
}

bool WebDataPersisted() { return PageDataPersisted() != 0; }

}  // namespace engine
