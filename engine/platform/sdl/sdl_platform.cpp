// SDL window, context and event translation.
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/input.h"

namespace engine {

namespace {
// Runs the desktop side of the game: it opens a window with a GL context, then turns SDL events
// into calls on Input. PumpEvents drains the queue through HandleEvent, which maps keys and pad
// buttons to the game's keys and merges mouse and touch into a single pointer. Positions depend on
// the window and drawable sizes that RefreshSize caches, so it runs at start and after each
// resize. The constructor undoes its own SDL work before throwing once a window or context fails,
// since the destructor does not run then.
bool KeyFor(SDL_Scancode sc, SDL_Keycode kc, Key& out) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: out = Key::Escape; return true;
    case SDL_SCANCODE_LEFT: out = Key::Left; return true;
    case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
    case SDL_SCANCODE_UP: out = Key::Up; return true;
    case SDL_SCANCODE_DOWN: out = Key::Down; return true;
    // Scancodes name the key's place, not its letter, so these four keep their shape on other
    // keyboard layouts.
    case SDL_SCANCODE_W: out = Key::W; return true;
    case SDL_SCANCODE_A: out = Key::A; return true;
    case SDL_SCANCODE_S: out = Key::S; return true;
    case SDL_SCANCODE_D: out = Key::D; return true;
    case SDL_SCANCODE_SPACE: out = Key::Space; return true;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: out = Key::Return; return true;
    default: break;
  }
  // Catches a back key that arrives with a scancode not listed above.
  if (kc == SDLK_AC_BACK) {
    out = Key::Escape;
    return true;
  }
  return false;
}

// Pad buttons become keyboard keys, so the game needs no separate pad handling. Buttons not listed
// return false and leave out untouched.
bool ButtonFor(Uint8 button, Key& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = Key::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = Key::Right; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = Key::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = Key::Down; return true;
    case SDL_CONTROLLER_BUTTON_A: out = Key::Space; return true;
    case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: out = Key::Escape; return true;
    case SDL_CONTROLLER_BUTTON_START: out = Key::Return; return true;
    default: return false;
  }
}

// The attributes apply to the next context created, so they are set again for each try: 3.0 for
// ES, 3.3 for core. On failure ctx is null.
bool TryContext(SDL_Window* w, bool es, SDL_GLContext& ctx) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  ctx = SDL_GL_CreateContext(w);
  return ctx != nullptr;
}
}  // namespace

SdlPlatform::SdlPlatform(std::filesystem::path dataDir, const WindowOptions& o) : Platform(std::move(dataDir)) {
  // We read touches ourselves; SDL's made-up mouse events would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL cannot start video: ") + SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Info(std::string("no game controller support: ") + SDL_GetError());

  // SDL picks the window's pixel format from these, so they must come before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    // The message is copied first because the clean-up calls may replace SDL's error text.
    std::string err = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("SDL cannot open a window: " + err);
  }
  // GLES 3 first (what phones and the web have), GL 3.3 core otherwise.
  SDL_GLContext ctx = nullptr;
  const bool esFirst = !o.preferCoreProfile;
  for (int attempt = 0; attempt < 2 && !ctx; ++attempt) {
    // With ES first, attempt 0 gives true and attempt 1 false; with the core profile preferred,
    // (true == false) makes attempt 0 core and attempt 1 ES.
    const bool es = (attempt == 0) == esFirst;
    if (TryContext(window_, es, ctx))
      es_ = es;
    else if (attempt == 0)
      Log::Info(std::string("no ") + (es ? "GLES 3" : "GL 3.3 core") + " context (" + SDL_GetError() + "); trying " +
                (es ? "GL 3.3 core" : "GLES 3"));
  }
  if (!ctx) {
    std::string err = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("SDL cannot make a GLES 3 or GL 3.3 context: " + err);
  }
  context_ = ctx;
  contextName_ = es_ ? "GLES 3" : "GL 3.3 core";
  SDL_GL_MakeCurrent(window_, ctx);
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
    Log::Info(std::string("vsync unavailable: ") + SDL_GetError());
  // The offscreen driver draws into a buffer nobody shows, and swapping it hands
  // nothing on to the GL driver: unless each frame is waited for, the driver queues
  // frame after frame (a megabyte or so each, gigabytes over a long screenshot run)
  // and a frame that must wait for them stalls. Windows on a screen need no wait.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "offscreen")
    finishFrame_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  RefreshSize();
  Log::Info(LogLine("window ", windowSize_.width, "x", windowSize_.height, " (", drawable_.width, "x",
                    drawable_.height, " pixels), ", contextName_, ", video driver ", SDL_GetCurrentVideoDriver()));
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  // The result is not checked: without a device the game goes on silent.
  if (o.audio) audio_.Open();
}

// The audio thread stops first, and the context goes before its window. audio_ is destroyed only
// after this body, when SDL is already shut down, so it must be closed here; its own Close then
// finds nothing to do.
SdlPlatform::~SdlPlatform() {
  audio_.Close();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void* SdlPlatform::GlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// SDL allocates the path, so it is copied and released with SDL_free. An empty string means SDL
// had none to give.
std::string SdlPlatform::PrefPath(const std::string& appName) {
  char* p = SDL_GetPrefPath(nullptr, appName.c_str());
  if (!p) return {};
  std::string path = p;
  SDL_free(p);
  return path;
}

// The two sizes differ on high-density screens, for example a 480x800 window with 960x1600 pixels.
// The game is told the pixel size; when SDL reports no drawable area, the window size stands in.
void SdlPlatform::RefreshSize() {
  SDL_GetWindowSize(window_, &windowSize_.width, &windowSize_.height);
  SDL_GL_GetDrawableSize(window_, &drawable_.width, &drawable_.height);
  if (drawable_.width <= 0 || drawable_.height <= 0) drawable_ = windowSize_;
  SetScreenSize(drawable_);
}

ScreenSize SdlPlatform::DrawableSize() const { return drawable_; }

// With a 480x800 window and 960x1600 pixels, (10, 20) becomes (20, 1600 - 40 = 1560). A window of
// zero width or height scales by 1 instead of dividing by zero.
Vec2 SdlPlatform::WindowToPixels(float x, float y) const {
  float sx = windowSize_.width > 0 ? static_cast<float>(drawable_.width) / windowSize_.width : 1.0f;
  float sy = windowSize_.height > 0 ? static_cast<float>(drawable_.height) / windowSize_.height : 1.0f;
  // SDL counts from the top; the game counts from the bottom.
  return {x * sx, static_cast<float>(drawable_.height) - y * sy};
}

bool SdlPlatform::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !closed_;
}

namespace {
// Tells which events are dropped while player input is off. Resizes stay out of that group so the
// cached sizes remain right, and SDL_QUIT falls to the default so the game can still be closed.
// Focus and minimise changes do count as the player's.
bool IsPlayerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_CLOSE:
          return false;
        default:
          return true;
      }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return true;
    default:
      return false;
  }
}
}  // namespace

void SdlPlatform::HandleEvent(const SDL_Event& e) {
  if (!takesPlayerInput_ && IsPlayerEvent(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The release may go to another window, so the held pointer is forgotten here. A late
          // release then matches neither the finger nor the mouse and is ignored.
          fingerId_ = -1;
          mouseDown_ = false;
          Input::SetFocus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Input::SetFocus(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: Input::SetMinimized(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: Input::SetMinimized(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: Input::SetMinimized(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Input::SetMinimized(false); break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse and finger shut each other out: whichever presses first owns the pointer until it is
      // released or focus is lost.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && fingerId_ < 0) {
        mouseDown_ = true;
        Input::PointerPress(WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        Input::PointerMove(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Input::PointerRelease(WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
      // A second finger is ignored while the first is down, and stays ignored after the first
      // lifts, because its own press was never taken.
      if (fingerId_ < 0 && !mouseDown_) {
        fingerId_ = static_cast<long long>(e.tfinger.fingerId);
        // Touch positions run from 0 to 1 across the window, so they scale by the drawable size
        // directly: y = 0.25 at 1600 pixels gives 0.75 * 1600 = 1200 from the bottom.
        Input::PointerPress({e.tfinger.x * drawable_.width, (1.0f - e.tfinger.y) * drawable_.height});
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) == fingerId_)
        Input::PointerMove({e.tfinger.x * drawable_.width, (1.0f - e.tfinger.y) * drawable_.height});
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) == fingerId_) {
        fingerId_ = -1;
        Input::PointerRelease({e.tfinger.x * drawable_.width, (1.0f - e.tfinger.y) * drawable_.height});
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      // Auto-repeat is skipped, so holding a key reports one press.
      if (!e.key.repeat && KeyFor(e.key.keysym.scancode, e.key.keysym.sym, k)) Input::SetKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event, which is a device index, the form both calls expect. SDL sends button
      // events only for controllers that have been opened.
      if (SDL_IsGameController(e.cdevice.which)) SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Key k;
      if (ButtonFor(e.cbutton.button, k)) Input::SetKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default: break;
  }
}

void SdlPlatform::SwapBuffers() {
  SDL_GL_SwapWindow(window_);
  // Set only for the offscreen driver; elsewhere it stays null and the swap is all there is.
  if (finishFrame_) finishFrame_();
}

}  // namespace engine
