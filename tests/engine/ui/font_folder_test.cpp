// The app's own font folder: searched before the system's, and named in the error
// when a font is missing everywhere.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/ui/system_fonts.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(AppFontFolderTest, IsSearchedFirstAndNamedWhenAFontIsMissing) {
  testing_support::TempDir dir;
  // A name no system folder holds, and one they do: the app's copy wins for both.
  for (const char* name : {"OnlyInTheAppFolder.ttf", "NotoSans-Regular.ttf"}) std::ofstream(dir.Path() / name) << "x";
  engine::SetAppFontFolder(dir.Path(), "set SAMPLE_FONT_DIR");
  EXPECT_EQ(engine::FindFontFile("OnlyInTheAppFolder.ttf", "fonts-sample"),
            (dir.Path() / "OnlyInTheAppFolder.ttf").string());
  EXPECT_EQ(engine::FindFontFile("NotoSans-Regular.ttf", "fonts-noto-core"),
            (dir.Path() / "NotoSans-Regular.ttf").string());
  try {
    engine::FindFontFile("NoSuchFont.ttf", "fonts-sample");
    FAIL() << "a missing font is an error";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("fonts-sample"), std::string::npos) << what;
    EXPECT_NE(what.find("(or set SAMPLE_FONT_DIR)"), std::string::npos) << what;
  }
  // Without one, the system's folders alone, and no hint of a setting.
  engine::SetAppFontFolder({}, "");
  EXPECT_NE(engine::FindFontFile("NotoSans-Regular.ttf", "fonts-noto-core"),
            (dir.Path() / "NotoSans-Regular.ttf").string());
  try {
    engine::FindFontFile("NoSuchFont.ttf", "fonts-sample");
    FAIL() << "a missing font is an error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).find("(or"), std::string::npos) << e.what();
  }
}

}  // namespace
