// `cmake --install` gives a game that runs from its prefix with no setting at all,
// and that reads its content there, not from the source tree it was built from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Shell(const std::string& cmd) {
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(Install, TheGameRunsFromItsPrefixWithItsOwnContent) {
  testing_support::TempDir dir;
  const fs::path prefix = dir.Path() / "prefix", log = dir.Path() / "install.log";
  ASSERT_EQ(Shell(std::string(BRUVASK_CMAKE) + " --install " + BRUVASK_BUILD_DIR + " --prefix " + prefix.string() +
                  " >" + log.string() + " 2>&1"),
            0)
      << ReadText(log);
  const fs::path content = prefix / "share" / "bruvask" / "content";
  for (const fs::path& p :
       {prefix / "bin" / "bruvask", prefix / "bin" / "bruvask-headless", content / "text" / "texts.json",
        content / "route" / "segments.json", content / "tuning" / "hero.json"})
    EXPECT_TRUE(fs::is_regular_file(p)) << p;
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    if (e.is_regular_file()) {
      EXPECT_EQ(e.path().extension(), ".json") << e.path();  // data only, no builders
    }
  }

  // From elsewhere, with none of the game's settings: only a home for the saved data.
  const fs::path summary = dir.Path() / "summary.json", err = dir.Path() / "stderr.txt";
  const std::string run =
      "cd / && env -u BRUVASK_CONTENT_DIR -u BRUVASK_DATA_DIR -u BRUVASK_ROUTE -u XDG_DATA_HOME "
      "HOME=" +
      (dir.Path() / "home").string() + " " + (prefix / "bin" / "bruvask-headless").string() +
      " --frames 600 --verbose --summary " + summary.string() + " >/dev/null 2>" + err.string();
  ASSERT_EQ(Shell(run), 0) << ReadText(err);
  EXPECT_EQ(nlohmann::json::parse(ReadText(summary))["scene"], "MainGame");
  EXPECT_NE(ReadText(err).find("content: " + content.string()), std::string::npos) << ReadText(err);
  EXPECT_TRUE(fs::exists(dir.Path() / "home" / ".local" / "share" / "bruvask" / "prefs.dat"));

  // The installed route is the one checked: broken there, the installed game says so.
  const fs::path segments = content / "route" / "segments.json";
  nlohmann::json j = nlohmann::json::parse(ReadText(segments));
  j["segments"][0]["length"] = 1e6;
  std::ofstream(segments) << j.dump();
  EXPECT_EQ(Shell(run), 1);
  EXPECT_NE(ReadText(err).find(segments.string() + ": segment "), std::string::npos) << ReadText(err);
}

}  // namespace
