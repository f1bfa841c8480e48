// The product's own names, handed to the engine, which names none: the data folder
// and the setting that moves it, the device id's salt, the window's title, the
// setting for another font folder, the version.
#pragma once

#include <cstdlib>

#include "engine/platform/platform.h"
#include "engine/ui/system_fonts.h"

namespace app {

inline constexpr const char* kProductTitle = "Bruvask";
// The game's version, as the project in CMakeLists.txt names it. Replays carry it: a
// replay of another version would not play the same game.
inline constexpr const char* kProductVersion = "0.1";

inline engine::PlatformConfig ProductPlatformConfig() {
  engine::PlatformConfig c;
  c.appName = "bruvask";
  c.dataDirVariable = "BRUVASK_DATA_DIR";
  c.deviceIdSalt = "bruvask";
  return c;
}

// What the engine is told once, before the first platform or font: the device id's
// salt and the font folder a player may name with BRUVASK_FONT_DIR.
inline void ApplyProductSettings() {
  engine::Platform::SetDeviceIdSalt(ProductPlatformConfig().deviceIdSalt);
  const char* fonts = std::getenv("BRUVASK_FONT_DIR");
  engine::SetAppFontFolder(fonts && *fonts ? fonts : "", "set BRUVASK_FONT_DIR");
}

}  // namespace app
