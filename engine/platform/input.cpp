// Input state: edges are kept for one frame, held state until the release.
#include "engine/platform/input.h"

#include <array>
#include <cctype>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

namespace {
// Count closes the enum, so its value, 11, is the number of real keys; it sizes the per-key arrays
// and bounds the loops over them.
constexpr size_t kKeys = static_cast<size_t>(Key::Count);

// The feeding calls write this and the Get and pointer readers return it as it stands. BeginFrame
// clears the one-frame flags, while held keys, positions, focus and minimise carry over. No lock
// guards it, so feed and read on one thread.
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
// Kept outside gState, so Reset leaves it set. Tell calls through it, so clear it before the
// listener is destroyed.
InputListener* gListener = nullptr;

// Runs before the state changes, so a listener also hears reports that then change nothing, such
// as a repeated key down.
void Tell(const InputEvent& e) {
  if (gListener) gListener->OnInput(e);
}

constexpr const char* kKeyNames[] = {"Escape", "Left", "Right", "Up", "Down", "W", "A", "S", "D", "Space", "Return"};
// Checks the count only: names must also stand in enum order, since lookups go by position.
static_assert(std::size(kKeyNames) == kKeys, "every key has a name");

// An out-of-range key, Count included, lands on slot 0, which is Escape, so the arrays are never
// overrun.
size_t Index(Key k) { return static_cast<size_t>(k) < kKeys ? static_cast<size_t>(k) : 0; }

void Broadcast(World& world, std::string_view method, bool value) {
  // Copy the roots first: a handler may create or destroy objects.
  std::vector<GameObject*> stack(world.Roots().rbegin(), world.Roots().rend());
  std::vector<Ref<GameObject>> order;
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Skipping here leaves out the whole subtree, as its children are never pushed.
    if (!g->ActiveInHierarchy()) continue;
    order.emplace_back(g);
    const auto& ch = g->Children();
    // Pushed in reverse so they pop in order: roots A and B, with A1 under A, give A, A1, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  // An earlier handler may have destroyed or deactivated a later object, so each is checked again.
  // Objects created during the pass are not told.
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

namespace {
// The state changes themselves, without telling the listener: a lost focus releases
// keys and the pointer as a consequence, which a replay of the focus report repeats.
void ApplyKey(Key k, bool isDown) {
  size_t i = Index(k);
  // Only a change makes an edge, so key repeat sets down once. A press and release within one
  // frame leave down and up both true and held false.
  if (isDown && !gState.held[i]) gState.down[i] = true;
  if (!isDown && gState.held[i]) gState.up[i] = true;
  gState.held[i] = isDown;
}

void ApplyRelease(Vec2 position) {
  // After a lost focus has released the pointer, the real release arrives here and makes no second
  // pointerUp.
  if (!gState.pointerHeld) return;
  gState.pointerHeld = false;
  gState.pointerUp = true;
  gState.pointer = position;
}
}  // namespace

const char* KeyName(Key k) { return static_cast<size_t>(k) < kKeys ? kKeyNames[static_cast<size_t>(k)] : nullptr; }

bool KeyFromName(const char* name, Key& out) {
  for (size_t i = 0; i < kKeys; ++i) {
    const char* a = kKeyNames[i];
    const char* b = name;
    while (*a && *b && std::tolower(static_cast<unsigned char>(*a)) == std::tolower(static_cast<unsigned char>(*b))) {
      ++a;
      ++b;
    }
    // Both must end together: "Lef" and "Lefty" do not match "Left". Without a match, out is left
    // untouched.
    if (!*a && !*b) {
      out = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

void Input::SetKey(Key k, bool isDown) {
  Tell({InputEvent::Kind::Key, k, isDown, {}});
  ApplyKey(k, isDown);
}

void Input::PointerPress(Vec2 position) {
  Tell({InputEvent::Kind::Press, Key::Escape, false, position});
  // pointerDownAt keeps the first press's place.
  if (gState.pointerHeld) {  // a second press without a release: treat as a move
    gState.pointer = position;
    return;
  }
  gState.pointerHeld = true;
  gState.pointerDown = true;
  gState.pointer = position;
  gState.pointerDownAt = position;
}

void Input::PointerMove(Vec2 position) {
  Tell({InputEvent::Kind::Move, Key::Escape, false, position});
  gState.pointer = position;
}

void Input::PointerRelease(Vec2 position) {
  Tell({InputEvent::Kind::Release, Key::Escape, false, position});
  ApplyRelease(position);
}

void Input::SetFocus(bool focused) {
  Tell({InputEvent::Kind::Focus, Key::Escape, focused, {}});
  if (focused == gState.focused) return;
  gState.focused = focused;
  // Stays set if focus is lost and regained within one frame, though focused ends as it began.
  gState.focusChanged = true;
  if (!focused) {
    // Keys and the pointer are released when the window loses them.
    for (size_t i = 0; i < kKeys; ++i)
      if (gState.held[i]) ApplyKey(static_cast<Key>(i), false);
    // A focus report carries no position, so the release happens where the pointer was last seen.
    ApplyRelease(gState.pointer);
  }
}

void Input::SetMinimized(bool minimized) {
  Tell({InputEvent::Kind::Minimize, Key::Escape, minimized, {}});
  if (minimized == gState.minimized) return;
  gState.minimized = minimized;
  // Shares the flag with focus, but releases no keys or pointer; only a lost focus does.
  gState.focusChanged = true;
}

// Goes through the public calls, so a listener set during a replay hears each event again.
void Input::Feed(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key:
      SetKey(e.key, e.on);
      break;
    case InputEvent::Kind::Press:
      PointerPress(e.position);
      break;
    case InputEvent::Kind::Move:
      PointerMove(e.position);
      break;
    case InputEvent::Kind::Release:
      PointerRelease(e.position);
      break;
    case InputEvent::Kind::Focus:
      SetFocus(e.on);
      break;
    case InputEvent::Kind::Minimize:
      SetMinimized(e.on);
      break;
  }
}

void Input::SetListener(InputListener* listener) { gListener = listener; }

void Input::Reset() { gState = State{}; }

void BroadcastApplicationFocus(World& world, bool focused) {
  Broadcast(world, "OnApplicationFocus", focused);
}
// The flags run opposite ways: losing focus sends false, pausing sends true.
void BroadcastApplicationPause(World& world, bool paused) {
  Broadcast(world, "OnApplicationPause", paused);
}

}  // namespace engine
