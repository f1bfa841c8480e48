// Bad content is a developer's or modder's error: both executables stop at start
// with one message naming the file, the entry and the problem, exit with 1, and leave
// the player's saved data as it was. The content is given by --content-dir or by
// BRUVASK_CONTENT_DIR, and both reach the text table, the route and its tuning alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the built executables as child processes on a copy of the content with one fault put in,
// and checks the exit code, the message and the saved data. A kBroken row picks the executable,
// the way the content folder is passed, the file and the fault. The parameterised test first makes
// a save with a good start, then applies breakIt and starts again on the same data folder. Start
// returns the exit code and the captured stderr; Snapshot lets the data folder be compared before
// and after. The last test covers a content folder that does not exist.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a child
// process reads it.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The file stays well-formed JSON after the edit, so the start has to fail on the changed value
// and not on the syntax. The plain function pointer accepts only lambdas without captures.
void EditJson(const fs::path& p, void (*edit)(json&)) {
  json j = json::parse(ReadText(p));
  edit(j);
  WriteText(p, j.dump(1));
}

// For files with comments, which a JSON round trip would drop.
void ReplaceIn(const fs::path& p, const std::string& from, const std::string& to) {
  std::string text = ReadText(p);
  const size_t at = text.find(from);
  // Throws when the text is not found, so a reworded tuning file fails its case here instead of
  // starting with content that was never broken. Only the first occurrence is replaced.
  if (at == std::string::npos) throw std::runtime_error(p.string() + " has no " + from);
  WriteText(p, text.replace(at, from.size(), to));
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keys are relative to the folder, so an added, removed or altered file makes two snapshots
  // unequal.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadText(e.path());
  return files;
}

struct Outcome {
  int code = -1;
  std::string err;
};

// The two variables are removed from the inherited environment before env sets the case's own, so
// a developer's shell settings cannot change the result. The offscreen and dummy drivers let the
// desktop executable run without a display or sound device. Each call overwrites stderr.txt in
// scratch.
Outcome Start(const std::string& bin, const std::string& args, const std::string& env, const fs::path& scratch) {
  const fs::path err = scratch / "stderr.txt";
  const std::string cmd = "env -u BRUVASK_CONTENT_DIR -u BRUVASK_ROUTE "
                          "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          env + " " + bin + " " + args + " >/dev/null 2>" + err.string();
  const int rc = std::system(cmd.c_str());
  Outcome r;
  // A death by signal becomes 128 plus its number, as shells report it: signal 11 gives 139, so a
  // crash cannot pass for the expected exit code 1.
  r.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
  r.err = ReadText(err);
  return r;
}

// One faulty start. The text in what also becomes part of the test's name, so it must stay
// distinct among the rows of one executable.
struct Broken {
  const char* what;
  const char* exe;  // "headless" or "desktop"
  bool byFlag;      // --content-dir, else BRUVASK_CONTENT_DIR
  const char* file;  // below the content folder
  void (*breakIt)(const fs::path& file);
  const char* mentions[2];  // besides the file's path
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description in place of
// its raw bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.what; }

// A row a case, laid out by hand.
// clang-format off
const Broken kBroken[] = {
    {"text table cut short", "headless", false, "text/texts.json",
     [](const fs::path& f) { WriteText(f, ReadText(f).substr(0, 200)); }, {"JSON", "parse error"}},
    {"text without a language", "desktop", true, "text/texts.json",
     [](const fs::path& f) { EditJson(f, [](json& j) { j["texts"]["menuOff"].erase("KR"); }); }, {"menuOff", "KR"}},
    {"text table missing", "desktop", false, "text/texts.json", [](const fs::path& f) { fs::remove(f); },
     {"file", "cannot be read"}},
    {"segment a million metres long", "headless", false, "route/segments.json",
     [](const fs::path& f) { EditJson(f, [](json& j) { j["segments"][0]["length"] = 1e6; }); },
     {"segment S00", "\"length\" is 1e+06"}},
    {"lane between lanes", "desktop", true, "route/segments.json",
     [](const fs::path& f) { EditJson(f, [](json& j) { j["segments"][1]["barriers"][0]["lane"] = 1.7; }); },
     {".barriers[0]", "whole number"}},
    {"catalogue cut short", "headless", true, "route/segments.json",
     [](const fs::path& f) { WriteText(f, ReadText(f).substr(0, 300)); }, {"file", "parse error"}},
    {"scene code without a segment", "desktop", false, "route/scene_docks.json",
     [](const fs::path& f) { EditJson(f, [](json& j) { j["codes"][2] = "Z99"; }); }, {"codes[2]", "has no template"}},
    {"scene file missing", "headless", true, "route/scene_market.json", [](const fs::path& f) { fs::remove(f); },
     {"file", "cannot be read"}},
    {"hero's jump to the clouds", "desktop", false, "tuning/hero.json",
     [](const fs::path& f) { ReplaceIn(f, "\"jumpNormalHeight\": 4", "\"jumpNormalHeight\": 4000"); },
     {"hero", "\"jumpNormalHeight\" is 4000"}},
    {"barrier kind without a look", "headless", true, "tuning/barriers.json",
     [](const fs::path& f) { ReplaceIn(f, "\"name\": \"fence\"", "\"name\": \"tower\""); },
     {"kind tower", "no look"}},
    {"camera file missing", "desktop", true, "tuning/camera.json", [](const fs::path& f) { fs::remove(f); },
     {"file", "cannot be read"}},
    {"offer word in small letters", "headless", false, "missions/offers.json",
     [](const fs::path& f) { ReplaceIn(f, "\"EN\": \"RUN\"", "\"EN\": \"run\""); },
     {"challenges[0]", "capitals"}},
};
// clang-format on

class BadContent : public ::testing::TestWithParam<Broken> {};

TEST_P(BadContent, StopsWithOneMessageAndLeavesTheSavedDataAlone) {
  const Broken& c = GetParam();
  testing_support::TempDir dir;
  const fs::path content = dir.Path() / "content", data = dir.Path() / "data";
  fs::create_directories(content);
  // Faults go into this copy, so the source tree stays intact and cases do not affect each other.
  fs::copy(fs::path(BRUVASK_SOURCE_DIR) / "content" / "route", content / "route", fs::copy_options::recursive);
  fs::copy(fs::path(BRUVASK_SOURCE_DIR) / "content" / "text", content / "text", fs::copy_options::recursive);
  fs::copy(fs::path(BRUVASK_SOURCE_DIR) / "content" / "tuning", content / "tuning", fs::copy_options::recursive);
  fs::copy(fs::path(BRUVASK_SOURCE_DIR) / "content" / "missions", content / "missions", fs::copy_options::recursive);
  // Exactly one of flag and env is filled, so each case tests a single way of passing the folder.
  const std::string flag = c.byFlag ? " --content-dir " + content.string() : "";
  const std::string env = c.byFlag ? "" : "BRUVASK_CONTENT_DIR=" + content.string();
  // A player's progress from a good start of the same content.
  const Outcome good =
      Start(BRUVASK_HEADLESS_BIN, "--data-dir " + data.string() + " --frames 30" + flag, env, dir.Path());
  // If the intact content does not start, a later failure would prove nothing about the fault.
  ASSERT_EQ(good.code, 0) << good.err;
  const auto saved = Snapshot(data);
  // Without a real save, the comparison at the end could pass on an empty folder.
  ASSERT_TRUE(saved.count("prefs.dat"));

  const fs::path file = content / c.file;
  c.breakIt(file);
  const std::string bin = std::string(c.exe) == "desktop" ? BRUVASK_DESKTOP_BIN : BRUVASK_HEADLESS_BIN;
  std::string args = "--data-dir " + data.string() + flag;
  // The frame limits make the process end by itself even if it accepts the broken content. The
  // desktop run is also asked for a screenshot, whose absence is checked at the end.
  args += std::string(c.exe) == "desktop" ? " --screenshot " + (dir.Path() / "shot.png").string() + " --frames 3"
                                          : " --frames 30";
  const Outcome bad = Start(bin, args, env, dir.Path());

  EXPECT_EQ(bad.code, 1) << bad.err;
  // One newline means one message: a second log line, or a parse error spread over several lines,
  // fails here.
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  EXPECT_NE(bad.err.find(file.string() + ": "), std::string::npos) << bad.err;
  for (const char* m : c.mentions) EXPECT_NE(bad.err.find(m), std::string::npos) << bad.err;
  EXPECT_EQ(Snapshot(data), saved) << "the saved data changed";
  EXPECT_FALSE(fs::exists(dir.Path() / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadContent, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& c) {
                           // GoogleTest names may not hold spaces or punctuation, so those become
                           // underscores: "hero's jump to the clouds" ends up as
                           // desktop_hero_s_jump_to_the_clouds.
                           std::string n = std::string(c.param.exe) + "_" + c.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Both executables must refuse a missing folder by either way of passing it, and the message must
// repeat the flag or the variable that named it, so the user knows which setting to correct.
TEST(BadContent, AContentFolderThatIsNotThereIsNamed) {
  testing_support::TempDir dir;
  const std::string missing = (dir.Path() / "missing").string();
  for (const char* bin : {BRUVASK_HEADLESS_BIN, BRUVASK_DESKTOP_BIN}) {
    SCOPED_TRACE(bin);
    const std::string data = " --data-dir " + (dir.Path() / "data").string();
    Outcome flag = Start(bin, "--content-dir " + missing + data, "", dir.Path());
    EXPECT_EQ(flag.code, 1);
    EXPECT_NE(flag.err.find("--content-dir " + missing + ": no such folder"), std::string::npos) << flag.err;
    Outcome env = Start(bin, data, "BRUVASK_CONTENT_DIR=" + missing, dir.Path());
    EXPECT_EQ(env.code, 1);
    EXPECT_NE(env.err.find("BRUVASK_CONTENT_DIR=" + missing + ": no such folder"), std::string::npos) << env.err;
    // Checked after both starts: the refusal has to come before the data folder is created.
    EXPECT_FALSE(fs::exists(dir.Path() / "data"));
  }
}

}  // namespace
