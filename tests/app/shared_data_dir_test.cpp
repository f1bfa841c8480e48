// Two copies of the headless game on one data folder: the later one says it cannot
// save and leaves the store the first one owns exactly as that one wrote it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/prefs.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

int Launches(const fs::path& dataDir) {
  return engine::PreferenceStore(dataDir / engine::PreferenceStore::kFileName,
                                 engine::PreferenceStore::Access::ReadOnly)
      .GetInt("SaveTotalUseGame", 0);
}

// A piloted run that leaves its marks in the store (launches, scores); stderr to errFile.
int RunPiloted(const fs::path& dataDir, const fs::path& errFile) {
  const std::string cmd = "BRUVASK_DEMO=run BRUVASK_ROUTE=plain " + std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " +
                          dataDir.string() + " --frames 1200 --seed 5 >/dev/null 2>" + errFile.string();
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A copy that idles as good as for ever; the test ends it.
class IdleGame {
 public:
  explicit IdleGame(const fs::path& dataDir) {
    const std::string bin = BRUVASK_HEADLESS_BIN, dir = dataDir.string();
    const char* argv[] = {bin.c_str(), "--data-dir", dir.c_str(), "--frames", "1000000000", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, bin.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~IdleGame() { Kill(); }
  // As a crash would end it: no clean-up of its own.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  IdleGame(const IdleGame&) = delete;
  IdleGame& operator=(const IdleGame&) = delete;
  bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Waits (bounded, so a broken build fails instead of hanging) for a copy to count its launch.
bool StartedPast(const IdleGame& game, const fs::path& data, int launches) {
  for (int i = 0; i < 6000 && game.Running() && Launches(data) == launches; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return game.Running() && Launches(data) == launches + 1;
}

TEST(SharedDataDir, ASecondCopyReportsItAndLeavesTheFirstsStoreAlone) {
  TempDir tmp;
  const fs::path data = tmp.Path() / "data";
  const fs::path err = tmp.Path() / "stderr.txt";
  // A played store, as a returning player has.
  ASSERT_EQ(RunPiloted(data, err), 0);
  const int launches = Launches(data);
  ASSERT_GE(launches, 1);

  IdleGame first(data);
  // The first copy counts its launch as it starts; once that is on disk it owns the folder.
  ASSERT_TRUE(StartedPast(first, data, launches)) << "the first copy never started";
  const std::string firsts = ReadFile(data / engine::PreferenceStore::kFileName);

  EXPECT_EQ(RunPiloted(data, err), 0) << "the second copy still runs";
  ASSERT_TRUE(first.Running()) << "the first copy must outlive the second for this to show anything";
  EXPECT_EQ(ReadFile(data / engine::PreferenceStore::kFileName), firsts);
  const std::string said = ReadFile(err);
  EXPECT_NE(said.find("in use by another copy of the program; running without saving"), std::string::npos) << said;
  // The first copy may be between writing and renaming its own save when we look; the
  // second must have left no file of its own.
  const std::string firstsTemp = "prefs.dat.tmp-" + std::to_string(first.Pid());
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string name = e.path().filename().string();
    if (name == firstsTemp) continue;
    EXPECT_EQ(name.find("prefs.dat.tmp"), std::string::npos) << e.path();
  }
}

TEST(SharedDataDir, AfterTheFirstCopyCrashesTheNextSavesAsBefore) {
  // The same piloted run does change the store when nobody else holds the folder, so
  // the test above would see a second copy's writes; and a killed holder leaves no lock.
  TempDir tmp;
  const fs::path data = tmp.Path() / "data";
  const fs::path err = tmp.Path() / "stderr.txt";
  ASSERT_EQ(RunPiloted(data, err), 0);
  IdleGame first(data);
  ASSERT_TRUE(StartedPast(first, data, Launches(data)));
  first.Kill();
  const std::string before = ReadFile(data / engine::PreferenceStore::kFileName);
  ASSERT_EQ(RunPiloted(data, err), 0);
  EXPECT_NE(ReadFile(data / engine::PreferenceStore::kFileName), before);
  EXPECT_EQ(ReadFile(err).find("in use by another copy"), std::string::npos);
}

}  // namespace
