// Replays: the player's input to a game, frame by frame, as a text file that plays the
// same game again. A recording game steps a fixed time a frame, so the frame number
// and the seed are all it takes.
//
//   bruvask-replay 1 0.1        format, format version, the game's version
//   seed 42
//   screen 480 800              the screen in pixels at the start
//   fps 60
//   12 press 240 400            frame, event: press|move|release X Y (pixels, origin
//   13 move 262.5 400             lower left), key NAME down|up, focus on|off,
//   14 release 300 400            minimize on|off, screen W H (the window resized)
//   20 key Left down
//   end 3600                    the frames the recording ran
//
// Frames never go back; an event belongs to the frame it was fed in, before that frame
// steps. Anything else is refused with its line before the game starts.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/platform.h"

namespace app {

inline constexpr const char* kReplayFormat = "bruvask-replay";
inline constexpr int kReplayFormatVersion = 1;

struct ReplayEvent {
  int64_t frame = 0;
  bool isScreen = false;  // a resize (screen) rather than an input report (input)
  engine::InputEvent input;
  engine::ScreenSize screen;
};

struct Replay {
  uint64_t seed = 1;
  engine::ScreenSize screen;
  float fps = 60;
  std::vector<ReplayEvent> events;
  int64_t frames = 0;
};

struct ReplayError {
  int line = 0;
  std::string message;
  std::string Text() const { return "line " + std::to_string(line) + ": " + message; }
};

// The replay in text, or nullopt with the first line that does not fit this build.
std::optional<Replay> ParseReplay(std::string_view text, ReplayError& error);

// The lines as ParseReplay reads them, each ending in a newline.
std::string FormatReplayHeader(const Replay& replay);
std::string FormatReplayEvent(const ReplayEvent& event);
std::string FormatReplayEnd(int64_t frames);

// Writes what Input is fed while it listens, stamped with the frame it came in; the
// frame's events go out once the frame has stepped, so a window closed mid-frame
// leaves nothing the replay would not step. Finish writes the end line; a recording
// without it (the game crashed) is refused as cut short.
class ReplayRecorder final : public engine::InputListener {
 public:
  // Writes the header; listens from now on.
  ReplayRecorder(std::ostream& out, uint64_t seed, engine::ScreenSize screen, float fps);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void OnInput(const engine::InputEvent& e) override;
  // Called before frame `frame` steps, with the screen it steps on.
  void BeforeStep(int64_t frame, engine::ScreenSize screen);
  // Called after it stepped: its events are written.
  void AfterStep();
  void Finish(int64_t frames);
  // False once writing failed.
  bool Good() const;

 private:
  std::ostream& out_;
  std::vector<engine::InputEvent> pending_;
  engine::ScreenSize screen_;
  std::string frameLines_;
  int64_t frame_ = 0;
};

}  // namespace app
