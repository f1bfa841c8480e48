// Input state: edges are kept for one frame, held state until the release.
#include "engine/platform/input.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

namespace {
constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct State {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  bool pointerHeld = false;
  bool pointerDown = false;
  bool pointerUp = false;
  Vec2 pointer;
  Vec2 pointerDownAt;
  bool focused = true;
  bool minimized = false;
  bool focusChanged = false;
  bool backUsed = false;
};

State gState;

size_t Index(Key k) { return static_cast<size_t>(k) < kKeys ? static_cast<size_t>(k) : 0; }

void Broadcast(World& world, std::string_view method, bool value) {
  // Copy the roots first: a handler may create or destroy objects.
  std::vector<GameObject*> stack(world.Roots().rbegin(), world.Roots().rend());
  std::vector<Ref<GameObject>> order;
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->ActiveInHierarchy()) continue;
    order.emplace_back(g);
    const auto& ch = g->Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  for (auto& r : order)
    if (GameObject* g = r.Get(); g && g->ActiveInHierarchy()) g->SendMessage(method, value);
}
}  // namespace

bool Input::GetKey(Key k) { return gState.held[Index(k)]; }
bool Input::GetKeyDown(Key k) { return gState.down[Index(k)]; }
bool Input::GetKeyUp(Key k) { return gState.up[Index(k)]; }
bool Input::BackPressed() { return GetKeyDown(Key::Escape) && !gState.backUsed; }
void Input::UseBackPress() { gState.backUsed = true; }
bool Input::PointerDown() { return gState.pointerDown; }
bool Input::PointerHeld() { return gState.pointerHeld; }
bool Input::PointerUp() { return gState.pointerUp; }
Vec2 Input::PointerPosition() { return gState.pointer; }
Vec2 Input::PointerDownPosition() { return gState.pointerDownAt; }
bool Input::HasFocus() { return gState.focused; }
bool Input::IsMinimized() { return gState.minimized; }
bool Input::FocusChanged() { return gState.focusChanged; }

void Input::BeginFrame() {
  gState.down.fill(false);
  gState.up.fill(false);
  gState.pointerDown = false;
  gState.pointerUp = false;
  gState.focusChanged = false;
  gState.backUsed = false;
}

void Input::SetKey(Key k, bool isDown) {
  size_t i = Index(k);
  if (isDown && !gState.held[i]) gState.down[i] = true;
  if (!isDown && gState.held[i]) gState.up[i] = true;
  gState.held[i] = isDown;
}

void Input::PointerPress(Vec2 position) {
  if (gState.pointerHeld) {  // a second press without a release: treat as a move
    gState.pointer = position;
    return;
  }
  gState.pointerHeld = true;
  gState.pointerDown = true;
  gState.pointer = position;
  gState.pointerDownAt = position;
}

void Input::PointerMove(Vec2 position) { gState.pointer = position; }

void Input::PointerRelease(Vec2 position) {
  if (!gState.pointerHeld) return;
  gState.pointerHeld = false;
  gState.pointerUp = true;
  gState.pointer = position;
}

void Input::SetFocus(bool focused) {
  if (focused == gState.focused) return;
  gState.focused = focused;
  gState.focusChanged = true;
  if (!focused) {
    // Keys and the pointer are released when the window loses them.
    for (size_t i = 0; i < kKeys; ++i)
      if (gState.held[i]) SetKey(static_cast<Key>(i), false);
    PointerRelease(gState.pointer);
  }
}

void Input::SetMinimized(bool minimized) {
  if (minimized == gState.minimized) return;
  gState.minimized = minimized;
  gState.focusChanged = true;
}

void Input::Reset() { gState = State{}; }

void BroadcastApplicationFocus(World& world, bool focused) {
  Broadcast(world, "OnApplicationFocus", focused);
}
void BroadcastApplicationPause(World& world, bool paused) {
  Broadcast(world, "OnApplicationPause", paused);
}

}  // namespace engine
