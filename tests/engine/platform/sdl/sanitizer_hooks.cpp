// Leak checking with the GL drivers loaded: Mesa keeps some allocations for the life
// of the process and is unloaded before the leak report, so the report could not say
// whose they are. Under AddressSanitizer the drivers stay mapped and their own
// allocations are not reported; anything of ours still is.
#if defined(__SANITIZE_ADDRESS__)
#define BRUVASK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRUVASK_ASAN 1
#endif
#endif

#ifdef BRUVASK_ASAN
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa.so\n"
         "leak:libEGL.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGL.so\n"
         "leak:libGLdispatch.so\n"
         "leak:libglapi.so\n";
}

// The sanitizer's own record of dynamic thread-local storage goes wrong with the
// driver's LLVM on this C library (a slot with garbage bounds), and the leak check
// crashes reading it at exit, in whichever GL test the memory layout picks. The
// libraries that keep memory there are the drivers', whose leaks are not reported
// anyway.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {
struct KeepDriversMapped {
  KeepDriversMapped() {
    for (const char* lib :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libglapi.so.0",
          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
} keepDriversMapped;
}  // namespace
#endif
