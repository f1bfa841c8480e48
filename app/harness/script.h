// Scripts: a player's actions written by hand, one a line, for the headless game.
// Places are reference-screen points (480 x 800, origin lower left, as the engine's
// pointer counts), scaled to the real screen when they are played.
//
//   tap X Y                     press, and release the next frame
//   doubletap [X Y]             two taps (the middle of the screen by default)
//   swipe left|right|up|down    a drag from the middle of the screen
//   key NAME                    down, and up the next frame (Left, Space, Return, ...)
//   wait S                      S seconds of frames
//   frames N                    N frames
//   until page NAME [timeout S] frames until the page or pop-up is shown (default 60 s)
//   until state NAME [timeout S]  frames until the game is in that state
//   # a comment, on its own line or after a command
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace app {

struct ScriptStep {
  enum class Kind { Tap, DoubleTap, Swipe, Key, Frames, Seconds, UntilPage, UntilState };
  Kind kind = Kind::Frames;
  int line = 0;
  engine::Vec2 at;         // Tap, DoubleTap (reference screen)
  engine::Vec2 direction;  // Swipe: a unit step, y up
  engine::Key key = engine::Key::Escape;
  int64_t frames = 0;  // Frames
  double seconds = 0;  // Seconds; the timeout of an until
  std::string name;    // the page, or the state's name
  int state = 0;       // UntilState: the state's value
  std::string text;    // the line as written, for messages
};

struct Script {
  std::vector<ScriptStep> steps;
};

inline constexpr double kDefaultUntilTimeout = 60;
// Longer waits and timeouts than a day are typing errors.
inline constexpr double kMaxScriptSeconds = 86400;

// The script, or nullopt with the first bad line in error ("line 3: ...").
std::optional<Script> ParseScript(std::string_view text, std::string& error);

}  // namespace app
