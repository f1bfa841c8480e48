// Replays and scripts, frame by frame through engine::Input.
#include "app/harness/input_driver.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "app/harness/game_host.h"
#include "app/harness/screen_names.h"
#include "app/harness/state_hash.h"
#include "engine/platform/input.h"
#include "game/state/modules.h"

namespace app {

namespace {

using engine::InputEvent;
using K = InputEvent::Kind;

// One frame of the window's loop with these events.
void StepWith(GameHost& host, const std::vector<InputEvent>& events) {
  // Old presses are cleared before the new events go in, and focus is relayed before the step so
  // the game reacts in the same frame.
  engine::Input::BeginFrame();
  for (const InputEvent& e : events) engine::Input::Feed(e);
  host.RelayFocus();
  host.StepFrame();
}

// The key and the false after it merely fill the fields ahead of the position; a pointer event has
// no key to give.
InputEvent Pointer(K kind, engine::Vec2 at) { return {kind, engine::Key::Escape, false, at}; }

std::string JoinShown() {
  std::string s;
  for (const std::string& n : ShownScreens()) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "nothing" : s;
}

std::string SecondsText(double s) {
  char buf[32];
  // %g drops trailing zeros, so 30 reads "30 s" and 0.5 reads "0.5 s".
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

// Carries out a script's steps in order, each driving the host for the frames it needs. Errors
// travel as text: an empty string means success, and the first non-empty one ends the run.
class ScriptRun {
 public:
  explicit ScriptRun(GameHost& host) : host_(host) {}

  std::string Run(const Script& script) {
    for (const ScriptStep& step : script.steps) {
      // A quit is noticed before the next line starts, so one that happens during the last line
      // does not fail the script by this check.
      if (host_.Platform().QuitRequested()) return Fail(step, "the game quit before this line");
      if (std::string e = Do(step); !e.empty()) return e;
    }
    return {};
  }

 private:
  std::string Fail(const ScriptStep& step, const std::string& what) {
    return "line " + std::to_string(step.line) + ": " + step.text + ": " + what;
  }

  void Frames(int64_t n) {
    // Stops early on a quit without an error of its own; Run() reports it at the following line.
    for (int64_t i = 0; i < n && !host_.Platform().QuitRequested(); ++i) StepWith(host_, {});
  }

  // Press and release go in separate frames, so the game steps once with the finger down. The
  // pixel position is worked out once and shared by both.
  void Tap(engine::Vec2 ref) {
    const engine::Vec2 at = ReferenceToPixels(host_, ref);
    StepWith(host_, {Pointer(K::Press, at)});
    StepWith(host_, {Pointer(K::Release, at)});
  }

  // A finger's drag: down in the middle, 150 reference points over five frames (three
  // times the touch rules' least swipe), up the frame after.
  void Swipe(engine::Vec2 direction) {
    const engine::Vec2 start{240, 400};
    StepWith(host_, {Pointer(K::Press, ReferenceToPixels(host_, start))});
    engine::Vec2 at = start;
    for (int i = 0; i < 5; ++i) {
      // For a direction of (1, 0) the finger goes from (240, 400) to (390, 400) in steps of 30.
      at = at + direction * 30.0f;
      StepWith(host_, {Pointer(K::Move, ReferenceToPixels(host_, at))});
    }
    StepWith(host_, {Pointer(K::Release, ReferenceToPixels(host_, at))});
  }

  // Steps until shown() holds, at most the step's timeout; false when it never did, or
  // the game quit first.
  template <typename Shown>
  bool Until(const ScriptStep& step, Shown shown) {
    // 30 s at 60 fps allows 1800 steps. The condition is tested before the first step and after
    // the last, so a timeout of 0 tests once and steps nothing.
    const int64_t limit = std::llround(step.seconds * host_.Options().fps);
    for (int64_t i = 0;; ++i) {
      if (shown()) return true;
      if (i >= limit || host_.Platform().QuitRequested()) return false;
      StepWith(host_, {});
    }
  }

  std::string NotYet(const ScriptStep& step, const std::string& what, const std::string& instead) {
    // Until() returns false for a timeout and for a quit alike; this tells them apart.
    if (host_.Platform().QuitRequested()) return Fail(step, "the game quit first");
    return Fail(step, what + " after " + SecondsText(step.seconds) + " (" + instead + ")");
  }

  std::string Do(const ScriptStep& step) {
    using SK = ScriptStep::Kind;
    switch (step.kind) {
      case SK::Tap:
        Tap(step.at);
        break;
      case SK::DoubleTap:
        Tap(step.at);
        // The second press comes on the frame right after the first release, so the pair takes
        // four frames.
        Tap(step.at);
        break;
      case SK::Swipe:
        Swipe(step.direction);
        break;
      case SK::Key:
        StepWith(host_, {{K::Key, step.key, true, {}}});
        StepWith(host_, {{K::Key, step.key, false, {}}});
        break;
      case SK::Frames:
        Frames(step.frames);
        break;
      case SK::Seconds:
        Frames(std::llround(step.seconds * host_.Options().fps));
        break;
      case SK::UntilPage:
        if (!Until(step, [&] {
              // Several screens can be shown at once, and a match with one of them is enough.
              for (const std::string& n : ShownScreens())
                if (n == step.name) return true;
              return false;
            }))
          return NotYet(step, "not shown", "shown: " + JoinShown());
        break;
      case SK::UntilState:
        if (!Until(step, [&] { return static_cast<int>(bruvask::Modules::statusGame) == step.state; })) {
          const int now = static_cast<int>(bruvask::Modules::statusGame);
          // A state outside the name table is printed as its number instead of indexing past the
          // end.
          const bool named = now >= 0 && now < static_cast<int>(std::size(kGameStateNames));
          return NotYet(step, "not reached",
                        "the game is in " + (named ? std::string(kGameStateNames[now]) : std::to_string(now)));
        }
        break;
    }
    return {};
  }

  GameHost& host_;
};

}  // namespace

engine::Vec2 ReferenceToPixels(const GameHost& host, engine::Vec2 reference) {
  const engine::ScreenSize s = host.Platform().GetScreenSize();
  // Reference points lie on a 480 by 800 screen and the axes scale separately: on 960 by 1600,
  // (240, 400) becomes (480, 800), and another aspect ratio stretches them.
  return {reference.x * static_cast<float>(s.width) / 480.0f, reference.y * static_cast<float>(s.height) / 800.0f};
}

void ReplayPlayer::Start(GameHost& host) {
  screen_ = replay_.screen;
  host.Platform().SetScreenSize(screen_);
}

// Counts from the host's construction, so the player needs a host that has not stepped yet.
bool ReplayPlayer::Done(const GameHost& host) const { return host.FramesRun() >= replay_.frames; }

void ReplayPlayer::FeedFrame(GameHost& host) {
  const int64_t frame = host.FramesRun();
  // Takes the events due by this frame, and relies on them being in frame order: a later one
  // placed early would hold back those behind it. next_ moves forward alone, so an event is fed
  // once.
  while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame) {
    const ReplayEvent& e = replay_.events[next_++];
    if (e.isScreen)
      screen_ = e.screen;
    else
      engine::Input::Feed(e.input);
  }
  // Set on frames without a screen event too, which undoes a window resize; of several screen
  // events in one frame, the last counts.
  host.Platform().SetScreenSize(screen_);
}

void ReplayPlayer::Run(GameHost& host) {
  Start(host);
  while (!Done(host) && !host.Platform().QuitRequested()) {
    engine::Input::BeginFrame();
    FeedFrame(host);
    host.RelayFocus();
    host.StepFrame();
  }
}

std::string RunScript(GameHost& host, const Script& script) { return ScriptRun(host).Run(script); }

}  // namespace app
