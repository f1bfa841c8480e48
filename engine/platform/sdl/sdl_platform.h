// The desktop back end: an SDL2 window with a GL context (GLES 3 first, GL 3.3 core
// otherwise), events turned into engine Input (touch and the left mouse button as
// one pointer, keys, a game controller's d-pad and A button, focus and minimise),
// and the audio device.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_audio.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title;  // the app's name for its window
  int width = 480;   // window size in screen points
  int height = 800;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
  bool audio = true;
  // Skip GLES 3 and ask for GL 3.3 core first (tests run the shaders on both).
  bool preferCoreProfile = false;
};

class SdlPlatform : public Platform {
 public:
  // Throws std::runtime_error when no window or GL context can be made.
  SdlPlatform(std::filesystem::path dataDir, const WindowOptions& options);
  ~SdlPlatform() override;

  // Reads every waiting event into Input (call Input::BeginFrame first). False once
  // the window has been closed.
  bool PumpEvents();
  void SwapBuffers();
  // Drawable size in pixels (larger than the window on high-density screens).
  ScreenSize DrawableSize() const;
  bool IsEsContext() const { return es_; }
  const std::string& ContextName() const { return contextName_; }
  SdlAudioDevice& Audio() { return audio_; }

  // For the GL back end: SDL_GL_GetProcAddress.
  static void* GlProc(const char* name);
  // SDL's per-user folder for the app (it makes it); empty when SDL knows none.
  static std::string PrefPath(const std::string& appName);

  // Handles one event (PumpEvents uses it; tests feed synthetic events).
  void HandleEvent(const SDL_Event& e);
  // Off: the player's touches, mouse, keys, controller, focus and minimise are read and
  // dropped (a replay feeds Input instead); closing and resizing still count.
  void TakePlayerInput(bool on) { takesPlayerInput_ = on; }

 private:
  void RefreshSize();
  Vec2 WindowToPixels(float x, float y) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  std::string contextName_;
  SdlAudioDevice audio_;
  bool closed_ = false;
  bool takesPlayerInput_ = true;
  void (*finishFrame_)() = nullptr;  // glFinish, for drivers that never show a frame
  long long fingerId_ = -1;  // the finger that owns the pointer, -1 for none
  bool mouseDown_ = false;
  ScreenSize windowSize_;
  ScreenSize drawable_;
};

}  // namespace engine
