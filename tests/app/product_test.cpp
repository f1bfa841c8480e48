// The game's names reach the engine from the app: its data folder and the setting
// that moves it, as the README tells players.
#include "app/harness/product.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/harness/game_host.h"
#include "engine/samples/showcase.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/text.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test puts a setting on the app's side and reads the result through an engine call or
// object, so a name lost between the two shows up here. The environment belongs to the whole
// process, so variables are removed once they have served; in this test each must go before the
// next source can win, from BRUVASK_DATA_DIR to XDG_DATA_HOME to HOME.
TEST(ProductTest, TheDataFolderIsTheGamesOwn) {
  const engine::PlatformConfig game = app::ProductPlatformConfig();
  ::setenv("BRUVASK_DATA_DIR", "/tmp/from-env", 1);
  // This path is used whole, while the XDG_DATA_HOME one below gets the game's folder name added.
  EXPECT_EQ(engine::ResolveDataDir("", game), "/tmp/from-env");
  ::unsetenv("BRUVASK_DATA_DIR");
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(engine::ResolveDataDir("", game), "/tmp/xdg/bruvask");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(engine::ResolveDataDir("", game), "/home/player/.local/share/bruvask");
  EXPECT_FALSE(game.deviceIdSalt.empty()) << "device ids keep the salt they were made with";
}

TEST(ProductTest, BruvaskFontDirNamesAFolderSearchedFirst) {
  testing_support::TempDir dir;
  // One byte will do, since only the path found is compared.
  std::ofstream(dir.Path() / "NotoSans-Regular.ttf") << "x";
  ::setenv("BRUVASK_FONT_DIR", dir.Path().c_str(), 1);
  // The variable is gone again before the lookup, so the folder must have been taken up during
  // this call.
  app::ApplyProductSettings();
  ::unsetenv("BRUVASK_FONT_DIR");
  EXPECT_EQ(engine::FindFontFile("NotoSans-Regular.ttf", "fonts-noto-core"),
            (dir.Path() / "NotoSans-Regular.ttf").string());
  try {
    engine::FindFontFile("NoSuchFont.ttf", "fonts-sample");
    FAIL() << "a missing font is an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("(or set BRUVASK_FONT_DIR)"), std::string::npos) << e.what();
  }
}

TEST(ProductTest, TheGamesShowcaseIsHeadedWithItsName) {
  testing_support::TempDir dir;
  app::HostOptions opts;
  opts.dataDir = dir.Path().string();
  opts.firstScene = engine::samples::kShowcaseScene;
  app::GameHost host(opts);
  host.RunFrames(2);
  engine::GameObject* title = host.World().FindActive("Title");
  // Both pointers are asserted, since the comparison below goes through them.
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->GetComponent<engine::Text>(), nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text, app::kProductTitle);
}

}  // namespace
