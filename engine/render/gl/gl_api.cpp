// Entry point loading.
#include "engine/render/gl/gl_api.h"

#include <cstring>

namespace engine::gl {

// Runs the loader over the whole entry-point list and appends the absent names to missing, as in
// "glClear, glFinish", instead of stopping at the first. GL_VERSION is queried once nothing is
// absent, because GetString is itself a loaded pointer.
bool Api::Load(ProcLoader loader, std::string* missing) {
  bool ok = true;
#define BRUVASK_GL_LOAD(type, name)                                     \
  name = reinterpret_cast<type>(loader("gl" #name));                    \
  if (!name) {                                                          \
    ok = false;                                                         \
    if (missing) *missing += (missing->empty() ? "gl" : ", gl") + std::string(#name); \
  }
  BRUVASK_GL_FUNCTIONS(BRUVASK_GL_LOAD)
#undef BRUVASK_GL_LOAD
  if (ok) {
    const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    isEs = version && std::strstr(version, "OpenGL ES") != nullptr;
  }
  return ok;
}

}  // namespace engine::gl
