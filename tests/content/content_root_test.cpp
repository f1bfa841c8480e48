// Finding the content folder: the command line, then the environment, then beside
// the executable as installed; anything given that is not there is an error naming it.
#include "content/content_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/route_data.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using content::FindContentRoot;

// An install prefix in a temporary folder: bin/ and share/bruvask/content/.
struct Prefix {
  testing_support::TempDir dir;
  fs::path bin = dir.Path() / "bin";
  fs::path content = dir.Path() / "share" / "bruvask" / "content";
  fs::path other = dir.Path() / "other";
  Prefix() {
    fs::create_directories(bin);
    fs::create_directories(content);
    fs::create_directories(other);
  }
};

class ContentRoot : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("BRUVASK_CONTENT_DIR"); }
  void TearDown() override { ::unsetenv("BRUVASK_CONTENT_DIR"); }
};

TEST_F(ContentRoot, FlagThenEnvironmentThenBesideTheExecutable) {
  Prefix p;
  struct Case {
    const char* what;
    std::string flag;
    std::string env;  // empty: unset
    fs::path exeDir;
    fs::path expected;
  };
  const Case cases[] = {
      {"installed layout", "", "", p.bin, p.content},
      {"environment over the installed layout", "", p.other.string(), p.bin, p.other},
      {"command line over both", p.content.string(), p.other.string(), p.bin, p.content},
      {"command line, relative", (p.other / ".." / "other").string(), "", fs::path(), p.other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.env.empty())
      ::unsetenv("BRUVASK_CONTENT_DIR");
    else
      ::setenv("BRUVASK_CONTENT_DIR", c.env.c_str(), 1);
    EXPECT_EQ(FindContentRoot(c.flag, c.exeDir), c.expected);
  }
}

TEST_F(ContentRoot, WhatIsGivenMustBeThereAndNothingFallsThrough) {
  Prefix p;
  const fs::path missing = p.dir.Path() / "missing";
  struct Case {
    const char* what;
    std::string flag;
    std::string env;
    fs::path exeDir;
    std::string mentions;
  };
  const Case cases[] = {
      // Even with content installed beside the executable: what was asked for wins or fails.
      {"flag to no folder", missing.string(), "", p.bin, "--content-dir " + missing.string() + ": no such folder"},
      {"environment to no folder", "", missing.string(), p.bin,
       "BRUVASK_CONTENT_DIR=" + missing.string() + ": no such folder"},
      {"moved without its content", "", "", p.other / "bin",
       "none at " + (p.other / "share" / "bruvask" / "content").string() + ", beside the executable"},
      {"executable's folder unknown", "", "", fs::path(), "--content-dir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.env.empty())
      ::unsetenv("BRUVASK_CONTENT_DIR");
    else
      ::setenv("BRUVASK_CONTENT_DIR", c.env.c_str(), 1);
    try {
      const fs::path found = FindContentRoot(c.flag, c.exeDir);
      ADD_FAILURE() << "found " << found;
    } catch (const content::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

// The route is read from the content folder set at the entry, like the text table.
TEST_F(ContentRoot, TheRouteComesFromTheContentFolder) {
  Prefix p;
  content::SetContentRoot(p.content);
  EXPECT_EQ(content::RouteDataDir(), p.content / "route");
  content::SetContentRoot({});
}

// A build tree looks like an install: the executables' share folder reaches the source.
TEST_F(ContentRoot, ABuildFindsTheSourceContent) {
  const fs::path found = FindContentRoot("");
  EXPECT_TRUE(fs::equivalent(found, fs::path(BRUVASK_SOURCE_DIR) / "content")) << found;
  EXPECT_NE(found.string().find("share"), std::string::npos) << found;
}

}  // namespace
