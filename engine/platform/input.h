// What the player does this frame: one pointer (touch or left mouse button), the
// keys the game maps to its moves, and the window's focus. Back ends (SDL, web,
// scripted tests) feed it; the UI and the game read it through Input::.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class World;

enum class Key : uint8_t { Escape, Left, Right, Up, Down, W, A, S, D, Space, Return, Count };

// The key's name as written in replays and scripts ("Left", "Space"); nullptr past the end.
const char* KeyName(Key k);
// The key of a name ("left" and "LEFT" too); false for no key.
bool KeyFromName(const char* name, Key& out);

// One report a back end fed to Input, as it came: what a recorder writes and a replay
// feeds back. Focus and minimise carry their new state in on; a key its down state.
struct InputEvent {
  enum class Kind : uint8_t { Key, Press, Move, Release, Focus, Minimize };
  Kind kind = Kind::Move;
  Key key = Key::Escape;
  bool on = false;
  Vec2 position;  // screen pixels, origin lower left
  bool operator==(const InputEvent&) const = default;
};

// Hears every report fed to Input (not the releases a lost focus makes, which follow
// from the focus report itself).
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnInput(const InputEvent& e) = 0;
};

class Input {
 public:
  // Reading, from anywhere on the main thread.
  static bool GetKey(Key k);      // held
  static bool GetKeyDown(Key k);  // went down this frame
  static bool GetKeyUp(Key k);    // went up this frame
  // The back key went down this frame (Escape on a keyboard, Back on a phone or
  // controller) and nothing has acted on it yet.
  static bool BackPressed();
  // Whatever acts on the back key marks the press, so one press does one thing even
  // when the pop-up it opens also listens for the back key in the same frame.
  static void UseBackPress();

  // The one pointer, in screen pixels with the origin at the lower left.
  static bool PointerDown();   // pressed this frame
  static bool PointerHeld();   // pressed now
  static bool PointerUp();     // released this frame
  static Vec2 PointerPosition();
  // Where the pointer went down this frame, when it was also released this frame.
  static Vec2 PointerDownPosition();

  static bool HasFocus();
  static bool IsMinimized();
  // Focus or minimise changed this frame.
  static bool FocusChanged();

  // Feeding: call BeginFrame before the frame's events, then report them.
  static void BeginFrame();
  static void SetKey(Key k, bool down);
  static void PointerPress(Vec2 position);
  static void PointerMove(Vec2 position);
  static void PointerRelease(Vec2 position);
  static void SetFocus(bool focused);
  static void SetMinimized(bool minimized);
  // Any of the above, by its event.
  static void Feed(const InputEvent& e);
  // One listener at a time; nullptr for none. Not owned.
  static void SetListener(InputListener* listener);
  // Back to nothing pressed, focused, not minimised (tests).
  static void Reset();
};

// Tells every active behaviour that the application lost or regained focus
// ("OnApplicationFocus", bool) or was minimised or restored ("OnApplicationPause",
// bool), the way game code expects to hear of it.
void BroadcastApplicationFocus(World& world, bool focused);
void BroadcastApplicationPause(World& world, bool paused);

}  // namespace engine
