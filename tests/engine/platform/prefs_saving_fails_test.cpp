// Saving when the disk says no: a full disk, a failing write, a read-only data folder,
// a data folder that cannot be made, and no data folder at all. The store keeps what
// it has in memory, never touches the file that is there, says that saving fails, and
// tries again at the next flush: once the disk lets it, everything is written.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/durable_file.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/prefs.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

int CountTemporary(const fs::path& dir) {
  int n = 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) n += e.path().filename().string().find("prefs.dat.tmp") == 0;
  return n;
}

struct FaultGuard {
  ~FaultGuard() { engine::durableWriteFault = nullptr; }
};

// Runs body in a child process as the unprivileged account (root writes through any
// folder's permissions, a player does not); its failures come back as the exit text.
std::string RunAsNobody(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string out;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
      out = "cannot become nobody";
    else
      out = body();
    if (!out.empty() && ::write(fds[1], out.data(), out.size()) < 0) out.clear();
    ::_exit(out.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string got;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "the child did not finish";
  return got;
}

TEST(PreferenceStoreSavingFails, TheFileThereIsKeptAndTheNextSaveAfterTheFaultWritesEverything) {
  struct Case {
    const char* name;
    bool asNobody;  // the folder's permissions only hold for a player, not for root
    // Sets up the fault for a store at dir / "prefs.dat" (or somewhere below dir) and
    // returns the store's file; lift takes the fault away again.
    std::function<fs::path(const fs::path& dir)> fault;
    std::function<void(const fs::path& dir)> lift;
  };
  auto failWith = [](int err) {
    return [err](const fs::path& dir) {
      engine::durableWriteFault = [err](const fs::path&) { return err; };
      return dir / "prefs.dat";
    };
  };
  auto noFault = [](const fs::path&) { engine::durableWriteFault = nullptr; };
  const Case cases[] = {
      {"a full disk", false, failWith(ENOSPC), noFault},
      {"a failing write", false, failWith(EIO), noFault},
      {"a read-only data folder", true,
       [](const fs::path& dir) {
         // The player's own folder, made read-only: nobody owns it, nobody may not write.
         if (::chown(dir.c_str(), 65534, 65534) != 0 || ::chown((dir / "prefs.dat").c_str(), 65534, 65534) != 0)
           ADD_FAILURE() << "chown";
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         return dir / "prefs.dat";
       },
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add); }},
      {"a data folder that cannot be made", false,
       [](const fs::path& dir) {
         // A file stands where a folder on the way should be.
         WriteFile(dir / "blocked", "not a folder");
         return dir / "blocked" / "bruvask" / "prefs.dat";
       },
       [](const fs::path& dir) { fs::remove(dir / "blocked"); }},
  };
  const std::string old = engine::SerializePrefs({{"SaveCoin", std::string("120")}, {"SaveKey", std::string("4")}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir temp;
    // The child drops to nobody and must still reach the folder.
    fs::permissions(temp.Path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    const fs::path dir = temp.Path() / "data";
    fs::create_directory(dir);
    WriteFile(dir / "prefs.dat", old);
    FaultGuard guard;
    const fs::path file = c.fault(dir);
    const bool hadFile = fs::exists(file);
    auto play = [&]() -> std::string {
      std::string why;
      auto check = [&why](bool ok, const char* what) {
        if (!ok) why += std::string(what) + "; ";
      };
      PreferenceStore s(file);
      check(s.GetString("SaveCoin", "none") == (hadFile ? "120" : "none"), "the old values load");
      check(!s.SavingFails(), "nothing has failed before the first save");
      s.SetString("SaveCoin", "150");
      check(!s.Flush(), "the flush says it failed");
      check(s.SavingFails(), "the store says saving fails");
      s.SetString("SaveKey", "5");
      check(!s.Flush(), "the next flush tries again and fails again");
      check(s.GetString("SaveCoin") == "150" && s.GetString("SaveKey") == "5", "the values live on in memory");
      check(!hadFile || ReadFile(file) == old, "the file that was there is untouched");
      check(CountTemporary(file.parent_path()) == 0, "no half-written temporary file is left");
      check(PreferenceStore(file).GetString("SaveCoin", "none") == (hadFile ? "120" : "none"),
            "a fresh load still reads the old store");
      c.lift(dir);
      check(s.Flush(), "the first flush after the fault goes through");
      check(!s.SavingFails(), "the store no longer says saving fails");
      PreferenceStore again(file);
      check(again.GetString("SaveCoin") == "150" && again.GetString("SaveKey") == "5",
            "every value changed while saving failed is on disk");
      return why;
    };
    EXPECT_EQ(c.asNobody ? RunAsNobody(play) : play(), "");
  }
}

TEST(PreferenceStoreSavingFails, EachPlatformSaysWhetherProgressReachesTheDisk) {
  TempDir temp;
  FaultGuard guard;
  {
    engine::HeadlessPlatform none{fs::path()};
    EXPECT_TRUE(none.ProgressNotSaved()) << "no data folder: nothing is kept, from the start";
  }
  engine::HeadlessPlatform p(temp.Path() / "data");
  EXPECT_FALSE(p.ProgressNotSaved());
  engine::durableWriteFault = [](const fs::path&) { return ENOSPC; };
  p.Prefs().SetInt("SaveTotalUseGame", 1);
  EXPECT_FALSE(p.Prefs().Flush());
  EXPECT_TRUE(p.ProgressNotSaved());
  engine::durableWriteFault = nullptr;
  p.Prefs().SetInt("SaveTotalUseGame", 2);
  EXPECT_TRUE(p.Prefs().Flush());
  EXPECT_FALSE(p.ProgressNotSaved());
}

}  // namespace

namespace {

// Where the system offers no machine id, the device id lives in the data folder and
// every enciphered value is bound to it: an id that could not be written when it was
// made must be written before any value made with it, or the next start makes another
// id and none of the saved progress verifies.
TEST(PreferenceStoreSavingFails, ADeviceIdThatCouldNotBeKeptIsKeptBeforeTheFirstSaveThatGetsThrough) {
  TempDir temp;
  FaultGuard guard;
  const fs::path dir = temp.Path() / "data";
  std::string id;
  {
    engine::HeadlessPlatform p(dir);
    p.IgnoreMachineId();
    engine::durableWriteFault = [](const fs::path&) { return ENOSPC; };
    id = p.DeviceId();
    EXPECT_FALSE(fs::exists(dir / "device-id"));
    p.Prefs().SetString("SaveCoin", "10");
    EXPECT_FALSE(p.Prefs().Flush());
    EXPECT_TRUE(p.ProgressNotSaved());
    // Room again.
    engine::durableWriteFault = nullptr;
    p.Prefs().SetString("SaveCoin", "20");
    EXPECT_TRUE(p.Prefs().Flush());
    EXPECT_FALSE(p.ProgressNotSaved());
  }
  engine::HeadlessPlatform next(dir);
  next.IgnoreMachineId();
  EXPECT_EQ(next.DeviceId(), id) << "the values on disk were made with this id";
  EXPECT_EQ(next.Prefs().GetString("SaveCoin"), "20");

  // And while the id cannot be written, no value made with it reaches the disk.
  TempDir other;
  const fs::path dir2 = other.Path() / "data";
  {
    engine::HeadlessPlatform p(dir2);
    p.IgnoreMachineId();
    engine::durableWriteFault = [](const fs::path& f) { return f.filename() == "device-id" ? EIO : 0; };
    p.DeviceId();
    p.Prefs().SetString("SaveCoin", "30");
    EXPECT_FALSE(p.Prefs().Flush()) << "a store the next start could not verify is not written";
    EXPECT_FALSE(fs::exists(dir2 / "prefs.dat"));
    engine::durableWriteFault = nullptr;
    EXPECT_TRUE(p.Prefs().Flush());
  }
  EXPECT_TRUE(fs::exists(dir2 / "device-id"));
}

}  // namespace

namespace {

// The same on a real disk that is full: a tiny memory file system, where the system
// lets the test mount one (root in a container usually may; elsewhere it is skipped,
// and the fault hook above stands in).
TEST(PreferenceStoreSavingFails, ARealFullDiskLeavesTheFileAndTheNextSaveWithRoomWritesAll) {
  TempDir temp;
  const fs::path disk = temp.Path() / "disk";
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "no tmpfs mount allowed here";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{disk};
  const fs::path file = disk / "prefs.dat";
  {
    PreferenceStore s(file);
    s.SetString("SaveCoin", "120");
    ASSERT_TRUE(s.Flush());
  }
  const std::string old = ReadFile(file);
  // Fill every block that is left.
  {
    std::ofstream fill(disk / "fill", std::ios::binary);
    const std::string block(1024, 'x');
    for (int i = 0; i < 64 && fill; ++i) fill.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  PreferenceStore s(file);
  // More than the file held: it cannot fit where the old one is still kept.
  s.SetString("SaveDataMissions", std::string(6000, 'm'));
  EXPECT_FALSE(s.Flush());
  EXPECT_TRUE(s.SavingFails());
  EXPECT_EQ(ReadFile(file), old);
  EXPECT_EQ(CountTemporary(disk), 0);
  fs::remove(disk / "fill");
  EXPECT_TRUE(s.Flush());
  EXPECT_FALSE(s.SavingFails());
  EXPECT_EQ(PreferenceStore(file).GetString("SaveDataMissions").size(), 6000u);
}

}  // namespace

namespace {

// A copy killed in the middle of a save leaves its temporary file; the next copy that
// holds the folder clears them, so kills over a player's years leave no litter. A copy
// that finds the folder in use leaves the owner's files alone.
TEST(PreferenceStoreSavingFails, UnfinishedSavesOfAKilledCopyAreClearedByTheNextOwner) {
  TempDir temp;
  const fs::path dir = temp.Path();
  const char* unfinished[] = {"prefs.dat.tmp-99999", "prefs.dat.tmp", "device-id.tmp", "records.json.tmp"};
  for (const char* name : unfinished) WriteFile(dir / name, "half a sa");
  WriteFile(dir / "notes.txt", "the player's own");
  WriteFile(dir / "prefs.dat", engine::SerializePrefs({{"SaveCoin", std::string("7")}}));
  engine::HeadlessPlatform owner(dir);
  for (const char* name : unfinished) EXPECT_FALSE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  EXPECT_EQ(owner.Prefs().GetString("SaveCoin"), "7");

  WriteFile(dir / "prefs.dat.tmp-12345", "the owner's, half written");
  engine::HeadlessPlatform second(dir);
  EXPECT_TRUE(fs::exists(dir / "prefs.dat.tmp-12345")) << "not the second copy's to clear";
}

}  // namespace
