// The desktop app's command line for pictures: --screenshot with --frames and --size,
// and the frame-rate cap, run as a player would start it (offscreen, no display); a
// long screenshot run's memory stays flat.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/image_io.h"
#include "engine/samples/showcase.h"
#include "tests/engine/platform/sdl/gl_fixture.h"

extern char** environ;

namespace {

using namespace engine;

// Runs the app and waits; the exit code, or -1. peakKb, when given, gets the run's
// peak resident memory.
int RunDesktop(const std::vector<std::string>& args, long* peakKb = nullptr) {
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
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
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

}  // namespace
