// The desktop app's command line for pictures: --screenshot with --frames and --size,
// and the frame-rate cap, run as a player would start it (offscreen, no display); a
// long screenshot run's memory stays flat; the render scale and the frame-time log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/image_io.h"
#include "engine/samples/showcase.h"
#include "tests/engine/platform/sdl/gl_fixture.h"

extern char** environ;

namespace {

using namespace engine;

// Runs the app and waits; the exit code, or -1. peakKb, when given, gets the run's
// peak resident memory; its standard output goes to stdoutPath when one is given.
int RunDesktop(const std::vector<std::string>& args, long* peakKb = nullptr, const std::string& stdoutPath = "") {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  testing_support::UseHeadlessDrivers();
  // The app is checked for what it does here; leak checks (which would trip on the GL
  // drivers' own allocations in a sanitizer build) are for the test processes.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Nor does it hold freed memory back, so its resident size is the app's own.
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + (asan && *asan ? ":" : "") +
                "detect_leaks=0:quarantine_size_mb=0");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stdoutPath.empty())
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  if (peakKb) *peakKb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotCommandTest, SavesAPngOfTheAskedSizeAndExits) {
  testing_support::TempDir dir;
  const std::string out = (dir.Path() / "shot.png").string();
  ASSERT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--data-dir", dir.Path().string(), "--scene",
                        engine::samples::kShowcaseScene, "--screenshot", out, "--frames", "3", "--size", "240x400"}),
            0);
  RgbaImage img = ReadPng(out);
  EXPECT_EQ(img.width, 240);
  EXPECT_EQ(img.height, 400);
  EXPECT_NE(RunDesktop({BRUVASK_DESKTOP_BIN, "--size", "big"}), 0);
  EXPECT_NE(RunDesktop({BRUVASK_DESKTOP_BIN, "--frames", "3"}), 0) << "--frames without --screenshot";
}

TEST(DesktopCommandTest, FpsCapTakesARateOrZeroForUncapped) {
  testing_support::TempDir dir;
  const std::string out = (dir.Path() / "shot.png").string();
  for (const char* cap : {"0", "30", "144"})
    EXPECT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--data-dir", dir.Path().string(), "--scene",
                          engine::samples::kShowcaseScene, "--screenshot", out, "--frames", "1", "--fps-cap", cap}),
              0)
        << cap;
  for (const char* bad : {"-1", "fast", "", "nan", "2000"})
    EXPECT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--fps-cap", bad}), 2) << "\"" << bad << "\"";
  EXPECT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--fps-cap"}), 2) << "no value";
}

// Offscreen, a frame is never shown, so unless each is waited for the GL driver
// queues them all: memory then grows by a megabyte or so a frame. Ten times the
// frames must cost about the same memory.
TEST(ScreenshotCommandTest, MemoryStaysFlatOverALongRun) {
  testing_support::TempDir dir;
  const std::string out = (dir.Path() / "shot.png").string();
  long shortRun = 0, longRun = 0;
  ASSERT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--data-dir", dir.Path().string(), "--screenshot", out, "--frames", "30"},
                       &shortRun),
            0);
  ASSERT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--data-dir", dir.Path().string(), "--screenshot", out, "--frames", "330"},
                       &longRun),
            0);
  ASSERT_GT(shortRun, 0);
  EXPECT_LT(longRun - shortRun, 64 * 1024)
      << "kB more for 300 more frames (" << shortRun << " kB for 30 frames, " << longRun << " kB for 330)";
}

// --render-scale draws the 3D smaller under the UI: the picture is the same scene,
// softer; a bad value is refused with 2.
TEST(DesktopCommandTest, RenderScaleTakesAutoOrAFractionFromHalfToOne) {
  testing_support::TempDir dir;
  auto shot = [&](const std::string& scale) {
    const std::string out = (dir.Path() / ("shot_" + scale + ".png")).string();
    EXPECT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--data-dir", dir.Path().string(), "--scene",
                          engine::samples::kShowcaseScene, "--screenshot", out, "--frames", "3", "--render-scale",
                          scale}),
              0)
        << scale;
    return ReadPng(out);
  };
  const RgbaImage full = shot("1"), half = shot("0.5"), automatic = shot("auto");
  ASSERT_EQ(full.rgba.size(), half.rgba.size());
  double diff = 0;
  for (size_t i = 0; i < full.rgba.size(); ++i) diff += std::abs(full.rgba[i] - half.rgba[i]);
  diff /= static_cast<double>(full.rgba.size());
  EXPECT_GT(diff, 0.1) << "drawn smaller";
  EXPECT_LT(diff, 8.0) << "the same picture";
  EXPECT_EQ(automatic.rgba, full.rgba) << "pictures are taken at full size unless a scale is asked for";
  for (const char* bad : {"0.4", "1.5", "0", "sharp", "", "nan"})
    EXPECT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--render-scale", bad}), 2) << "\"" << bad << "\"";
}

TEST(DesktopCommandTest, FrameStatsPrintsTheMedianAndNinetyNinthPercentile) {
  testing_support::TempDir dir;
  const std::string log = (dir.Path() / "stats.txt").string();
  ASSERT_EQ(RunDesktop({BRUVASK_DESKTOP_BIN, "--data-dir", dir.Path().string(), "--scene",
                        engine::samples::kShowcaseScene, "--screenshot", (dir.Path() / "s.png").string(), "--frames",
                        "4", "--frame-stats"},
                       nullptr, log),
            0);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("bruvask: 3 frames"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("p50"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("p99"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("render scale 1.000"), std::string::npos) << text.str();
}

}  // namespace
