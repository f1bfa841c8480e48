// The headless back end: no window, no sound, links are recorded but not opened.
#pragma once

#include "engine/platform/platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  using Platform::Platform;

 protected:
  bool LaunchUrl(const std::string&) override { return true; }
};

}  // namespace engine
