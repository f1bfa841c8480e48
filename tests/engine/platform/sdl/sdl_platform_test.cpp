// The SDL back end: context, events turned into Input, focus and minimise, audio.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/sdl/gl_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;

// Drives the SDL back end on headless drivers with hand-made SDL events and reads the outcome from
// the static Input class. Most events go straight to HandleEvent through Send, while the quit test
// uses SDL's queue and PumpEvents. Pressed and released answers in Input last one frame, so tests
// call Input::BeginFrame before a step whose edges they want to see alone. The audio tests wait
// for SDL's callback thread to pull samples, and the last one opens its own device with a driver
// name that fails.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must run before the platform is built, since building it opens the window and the audio
    // device.
    testing_support::UseHeadlessDrivers();
    WindowOptions o;
    o.vsync = false;
    platform = std::make_unique<SdlPlatform>(dir.Path(), o);
    Input::Reset();
    Input::BeginFrame();
  }
  void TearDown() override {
    // The platform goes before the reset, so nothing it might still write while closing is left in
    // the static Input for the next test.
    platform.reset();
    Input::Reset();
  }
  void Send(SDL_Event e) { platform->HandleEvent(e); }
  SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = button;
    }
    return e;
  }
  // SDL gives touch positions as fractions of the window, 0 to 1 from the top left, not as pixels
  // like the mouse.
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  testing_support::TempDir dir;
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, OpensAPortraitWindowWithAGlContext) {
  EXPECT_EQ(platform->DrawableSize().width, 480);
  EXPECT_EQ(platform->DrawableSize().height, 800);
  EXPECT_EQ(platform->GetScreenSize().height, 800);
  EXPECT_TRUE(platform->IsEsContext());
  EXPECT_NE(SdlPlatform::GlProc("glDrawElementsInstanced"), nullptr);
  EXPECT_EQ(Platform::Current(), platform.get());
}

TEST_F(SdlPlatformTest, LeftMouseIsThePointerWithTheOriginAtTheBottom) {
  // SDL counts y from the top and Input from the bottom: in a window 800 high, y 20 becomes 800 -
  // 20 = 780.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{10, 780}));
  Send(Mouse(SDL_MOUSEMOTION, 30, 40));
  EXPECT_EQ(Input::PointerPosition(), (Vec2{30, 760}));
  Input::BeginFrame();
  Send(Mouse(SDL_MOUSEBUTTONUP, 35, 45));
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_FALSE(Input::PointerHeld());
  Input::BeginFrame();
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT));  // other buttons: nothing
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));   // made up from a touch: nothing
  EXPECT_FALSE(Input::PointerDown());
}

TEST_F(SdlPlatformTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  EXPECT_TRUE(Input::PointerDown());
  // 0.5 * 480 = 240 across, and (1 - 0.25) * 800 = 600 up from the bottom.
  EXPECT_EQ(Input::PointerPosition(), (Vec2{240, 600}));
  Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
  EXPECT_EQ(Input::PointerPosition(), (Vec2{240, 600}));
  Send(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
  EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 400}));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));  // the mouse waits for the finger
  // Lifting a finger that is not the pointer must not end the press held by finger 7.
  Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  EXPECT_TRUE(Input::PointerHeld());
  Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(Input::PointerUp());
}

struct KeyCase {
  SDL_Scancode scancode;
  Key key;
};

TEST_F(SdlPlatformTest, KeysTheGameMapsToItsMoves) {
  const KeyCase cases[] = {{SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
                           {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
                           {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
                           {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
                           {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
                           {SDL_SCANCODE_SPACE, Key::Space}};
  for (const KeyCase& c : cases) {
    Input::BeginFrame();
    Send(KeyEvent(SDL_KEYDOWN, c.scancode));
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.scancode);
    Input::BeginFrame();
    Send(KeyEvent(SDL_KEYDOWN, c.scancode, true));  // auto-repeat is not a new press
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    // The release also readies the next case: Escape is mapped twice in a row, and the second
    // press counts as new only if the key is up again.
    Send(KeyEvent(SDL_KEYUP, c.scancode));
    EXPECT_TRUE(Input::GetKeyUp(c.key));
  }
  Input::BeginFrame();
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(Input::BackPressed());
}

TEST_F(SdlPlatformTest, ControllerDpadAndButtonsMapToTheSameKeys) {
  const std::pair<Uint8, Key> cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
                                         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
                                         {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
                                         {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                                         {SDL_CONTROLLER_BUTTON_A, Key::Space},
                                         {SDL_CONTROLLER_BUTTON_B, Key::Escape}};
  for (auto [button, key] : cases) {
    Input::BeginFrame();
    SDL_Event e{};
    // cbutton.state stays 0 even for the press, so the mapping has to go by the event type.
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    Send(e);
    EXPECT_TRUE(Input::GetKeyDown(key)) << static_cast<int>(button);
    e.type = SDL_CONTROLLERBUTTONUP;
    Send(e);
    EXPECT_FALSE(Input::GetKey(key));
  }
}

TEST_F(SdlPlatformTest, FocusLossAndMinimiseAreReported) {
  // Leaves the pointer held; the BeginFrame after it drops the press edge, so the PointerUp below
  // comes from the focus loss.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Input::BeginFrame();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(Input::HasFocus());
  EXPECT_TRUE(Input::FocusChanged());
  EXPECT_TRUE(Input::PointerUp()) << "a press does not outlive the focus";
  Input::BeginFrame();
  Send(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(Input::IsMinimized());
  Input::BeginFrame();
  Send(Window(SDL_WINDOWEVENT_RESTORED));
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(Input::IsMinimized());
  EXPECT_TRUE(Input::HasFocus());
  // After the focus came back, a new press starts cleanly.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60));
  EXPECT_TRUE(Input::PointerDown());
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheLoop) {
  EXPECT_TRUE(platform->PumpEvents());
  SDL_Event q{};
  q.type = SDL_QUIT;
  // Goes into SDL's queue rather than through Send, because the return value of PumpEvents is what
  // is tested.
  SDL_PushEvent(&q);
  EXPECT_FALSE(platform->PumpEvents());
  EXPECT_TRUE(platform->QuitRequested());
}

// Render runs on SDL's audio thread while the test reads the counters, so both are atomic.
class ToneFeed : public AudioFeed {
 public:
  std::atomic<int> calls{0};
  std::atomic<int> lastFrames{0};
  void Render(float* out, int frames, int channels, int) override {
    for (int i = 0; i < frames * channels; ++i) out[i] = 0.1f;
    lastFrames = frames;
    // Raised last, so a test that sees a call also sees the frame count stored before it.
    ++calls;
  }
};

TEST_F(SdlPlatformTest, TheAudioDevicePullsFromItsFeed) {
  SdlAudioDevice& audio = platform->Audio();
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_GT(audio.SampleRate(), 0);
  EXPECT_EQ(audio.Channels(), 2);
  ToneFeed feed;
  audio.SetFeed(&feed);
  // Polls for about 200 * 10 ms = 2 seconds at most and leaves at the first callback, so a slow
  // machine gets time without holding up a fast one.
  for (int i = 0; i < 200 && feed.calls.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The feed is local to this test and the device outlives it, so it must be detached before the
  // test returns.
  audio.SetFeed(nullptr);
  EXPECT_GT(feed.calls.load(), 0);
  EXPECT_GT(feed.lastFrames.load(), 0);
  const int before = feed.calls.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(feed.calls.load(), before) << "a removed feed is not called again";
  EXPECT_GT(audio.FramesRendered(), 0u);
}

TEST_F(SdlPlatformTest, TheMixerPlaysThroughTheDevice) {
  World world;
  AudioSystem* audio = AudioSystem::Of(world);
  audio->SetBackend(std::make_unique<SdlAudioBackend>(platform->Audio()));
  EXPECT_STREQ(audio->Backend().Name(), "sdl");
  AudioClip clip("Tone", 44100, std::vector<float>(44100, 0.25f));
  VoiceHandle v = audio->GetMixer().Start(&clip, {});
  // The device's callback, not the frame, moves the voice on.
  for (int i = 0; i < 200 && audio->GetMixer().Time(v) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(audio->GetMixer().Time(v), 0);
  EXPECT_TRUE(audio->GetMixer().IsPlaying(v));
}

TEST(SdlAudioTest, NoDeviceMeansSilenceAndALogLine) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied now, because the setenv below may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    // Declared before the world, so it is destroyed after the backend that was built on it.
    SdlAudioDevice audio;
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.IsOpen());
    ToneFeed feed;
    audio.SetFeed(&feed);  // harmless
    audio.SetFeed(nullptr);
    // The game's audio then plays to nowhere, keeping time.
    World world;
    AudioSystem::Of(world)->SetBackend(std::make_unique<SdlAudioBackend>(audio));
    // The SDL backend handed over is not kept when its device is closed; with the open device of
    // the test above the name stays "sdl".
    EXPECT_STREQ(AudioSystem::Of(world)->Backend().Name(), "null");
  }
  EXPECT_TRUE(log.Contains("silent", LogLevel::Error));
  if (saved.empty())
    ::unsetenv("SDL_AUDIODRIVER");
  else
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
