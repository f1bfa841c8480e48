// Recording in the window: SDL's own events (a click, a drag, keys, the focus going
// and coming back) pass through the window's event pump into Input, the recorder
// writes them, and the replay, played by the headless game in another process, ends
// in the state the window's game ended in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/harness/replay.h"
#include "app/harness/state_hash.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "game/state/modules.h"
#include "tests/app/render/hosted_gl_game.h"
#include "tests/app/run_executable.h"
#include "tests/support/temp_dir.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(RecordWindow, AWindowsRecordingReplaysHeadlessToTheSameState) {
  testing_support::HostedGlGame game("LoadingScene");
  app::GameHost& host = game.Host();
  std::ostringstream text;
  app::ReplayRecorder recorder(text, host.Options().seed, game.Sdl().DrawableSize(), host.Options().fps);
  host.SetRecorder(&recorder);

  // The window's loop (app/desktop/main.cpp) with events pushed at given frames; the
  // window is 480 x 800 points, counted from the top.
  std::vector<std::pair<int, SDL_Event>> plan = {
      {150, Mouse(SDL_MOUSEBUTTONDOWN, 240, 400)},
      {151, Mouse(SDL_MOUSEBUTTONUP, 240, 400)},
      {330, Mouse(SDL_MOUSEBUTTONDOWN, 240, 400)},
      {331, Mouse(SDL_MOUSEMOTION, 200, 400)},
      {332, Mouse(SDL_MOUSEMOTION, 150, 402)},
      {333, Mouse(SDL_MOUSEMOTION, 90, 405)},
      {334, Mouse(SDL_MOUSEBUTTONUP, 90, 405)},
      {400, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP)},
      {403, KeyEvent(SDL_KEYUP, SDL_SCANCODE_UP, SDLK_UP)},
      {460, Window(SDL_WINDOWEVENT_FOCUS_LOST)},
      {520, Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
  };
  size_t next = 0;
  for (int frame = 0; frame < 700; ++frame) {
    engine::Input::BeginFrame();
    for (; next < plan.size() && plan[next].first == frame; ++next) SDL_PushEvent(&plan[next].second);
    ASSERT_TRUE(game.Sdl().PumpEvents());
    host.RelayFocus();
    host.StepFrame();
  }
  recorder.Finish(host.FramesRun());
  host.SetRecorder(nullptr);
  const nlohmann::json window = nlohmann::json::parse(host.Summary());
  EXPECT_EQ(window["statusGame"], 2) << "the click started a run";

  const std::string replay = text.str();
  for (const char* line :
       {"150 press 240 400", "334 release 90 395", "400 key Up down", "460 focus off", "520 focus on", "end 700"})
    EXPECT_NE(replay.find(line), std::string::npos) << line << " in\n" << replay;

  testing_support::TempDir dir;
  std::ofstream(dir.Path() / "window.replay") << replay;
  const auto summary = dir.Path() / "s.json";
  const auto run =
      testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " + (dir.Path() / "data").string() +
                           " --replay " + (dir.Path() / "window.replay").string() + " --summary " + summary.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto headless = testing_support::ReadJson(summary);
  EXPECT_EQ(headless["stateHash"], window["stateHash"]);
  EXPECT_EQ(headless["score"], window["score"]);
  EXPECT_EQ(headless["page"], window["page"]);
}

}  // namespace
