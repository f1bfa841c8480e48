// The product's own names, handed to the engine, which names none: the data folder
// and the setting that moves it, the device id's salt, the window's title, the
// setting for another font folder.
#pragma once

#include <cstdlib>

#include "engine/platform/platform.h"
#include "engine/ui/system_fonts.h"

namespace app {

inline constexpr const char* kProductTitle = "Bruvask";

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
