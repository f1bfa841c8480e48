// The data folder's lock: one holder at a time, released when the holder goes, and a
// platform that finds its folder taken keeps its hands off the store file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/headless/headless_platform.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using engine::FolderLock;
using engine::LogCapture;
using engine::LogLevel;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

// A lock lasts as long as the object LockFolder returns, so the holder sits in a variable while
// each refused attempt is a temporary that dies at the end of its own statement.
TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLets) {
  TempDir dir;
  auto first = engine::LockFolder(dir.Path());
  ASSERT_EQ(first->GetState(), FolderLock::State::Held);
  EXPECT_TRUE(fs::exists(dir.Path() / FolderLock::kFileName));
  EXPECT_EQ(engine::LockFolder(dir.Path())->GetState(), FolderLock::State::Busy);
  // By now the first refusal's object has been destroyed. Had its destruction freed the owner's
  // lock, this call would return Held instead of Busy.
  EXPECT_EQ(engine::LockFolder(dir.Path())->GetState(), FolderLock::State::Busy) << "a refusal takes nothing";
  first.reset();
  auto second = engine::LockFolder(dir.Path());
  EXPECT_EQ(second->GetState(), FolderLock::State::Held);
  // Another folder is another lock.
  TempDir other;
  EXPECT_EQ(engine::LockFolder(other.Path())->GetState(), FolderLock::State::Held);
}

TEST(FolderLock, AFolderWithNoRoomForTheLockFileIsUnavailable) {
  TempDir dir;
  // The folder itself does not exist, so the lock file has nowhere to go. That gives a state apart
  // from Busy, so a caller can tell an unusable folder from one somebody holds.
  EXPECT_EQ(engine::LockFolder(dir.Path() / "missing")->GetState(), FolderLock::State::Unavailable);
}

TEST(FolderLock, ASecondPlatformOnALockedFolderNeverWritesItsStore) {
  struct Case {
    const char* name;
    bool firstSaved;  // whether the owner has written its store before the second starts
  };
  for (const Case& c : {Case{"store on disk", true}, Case{"no store yet", false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.Path() / engine::PreferenceStore::kFileName;
    engine::HeadlessPlatform owner(dir.Path());
    EXPECT_FALSE(owner.Prefs().ReadOnly());
    // This stays in memory until a flush, so in the "no store yet" case the second platform starts
    // with no file to read.
    owner.Prefs().SetInt("SaveCoin", 60);
    if (c.firstSaved) {
      ASSERT_TRUE(owner.Prefs().Flush());
    }
    // Taken before the second platform exists and compared after its scope closes, so a write from
    // its constructor, its flush or its destructor would show.
    const std::string before = ReadFile(file);
    {
      LogCapture log;
      engine::HeadlessPlatform second(dir.Path());
      EXPECT_EQ(log.CountErrors(), 1);
      EXPECT_TRUE(log.Contains("in use by another copy", LogLevel::Error));
      EXPECT_TRUE(second.Prefs().ReadOnly());
      // Only flushed values can be seen here: the owner's 60 when it was saved first, otherwise
      // the default 0, although the owner holds 60 in memory.
      EXPECT_EQ(second.Prefs().GetInt("SaveCoin"), c.firstSaved ? 60 : 0) << "it still reads what is there";
      second.Prefs().SetInt("SaveCoin", 3);
      // Flush reports success on a read-only store even though nothing reaches the file; the
      // checks after this scope prove the file unchanged.
      EXPECT_TRUE(second.Prefs().Flush());
      EXPECT_EQ(second.Prefs().GetInt("SaveCoin"), 3) << "kept in memory for this run";
      EXPECT_EQ(log.CountErrors(), 1) << "said once, at start";
    }
    EXPECT_EQ(fs::exists(file), c.firstSaved);
    EXPECT_EQ(ReadFile(file), before);
    ASSERT_TRUE(owner.Prefs().Flush());
    // A fresh store reads the file itself: 60 from the owner, not the 3 the second platform set.
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("SaveCoin"), 60);
  }
}

TEST(FolderLock, AFolderIsFreeAgainOnceItsPlatformIsGone) {
  TempDir dir;
  { engine::HeadlessPlatform first(dir.Path()); }
  // Capture starts after the first platform is gone, so only errors logged from the second start
  // onwards are counted.
  LogCapture log;
  engine::HeadlessPlatform next(dir.Path());
  EXPECT_FALSE(next.Prefs().ReadOnly());
  EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
