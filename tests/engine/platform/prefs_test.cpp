// The preference store: values survive a reopen, damaged files load as defaults
// and are kept aside, and a flush killed at any moment leaves a whole store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Looks only at the folder's direct entries. Comparing the found position with 0 makes it a prefix
// test: a match gives true, which adds 1, while a name without the text or with it further along
// adds 0.
int CountSetAside(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find("prefs.dat.bad-") == 0;
  return n;
}

TEST(PreferenceStore, ValuesSurviveAReopen) {
  TempDir dir;
  const fs::path file = dir.Path() / "prefs.dat";
  // The explicit length keeps the NUL in the middle, which a plain C string would stop at. It also
  // takes in the literal's own terminator (40 characters plus one), so the value ends in a NUL as
  // well. The newline and the text shaped like a closing line force the parser to go by the stored
  // lengths, not by searching for separators.
  const std::string awkward("line\nbreak end 3 ffffffff\0nul and spaces", 41);
  {
    // The inner scope destroys this store before the file is opened again, so the values read
    // below can only have come from disk.
    PreferenceStore s(file);
    s.SetString("SaveCoin", "12345");
    s.SetString("awkward", awkward);
    s.SetString("", "empty key");
    s.SetString("empty value", "");
    s.SetInt("min", INT32_MIN);
    s.SetInt("max", INT32_MAX);
    s.SetInt("neg", -7);
    s.SetString("gone", "x");
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Flush());
  }
  PreferenceStore s(file);
  EXPECT_EQ(s.GetString("SaveCoin"), "12345");
  EXPECT_EQ(s.GetString("awkward"), awkward);
  EXPECT_EQ(s.GetString(""), "empty key");
  EXPECT_TRUE(s.HasKey("empty value"));
  // A stored empty string counts as present, so it wins over the default.
  EXPECT_EQ(s.GetString("empty value", "default"), "");
  EXPECT_EQ(s.GetInt("min"), INT32_MIN);
  EXPECT_EQ(s.GetInt("max"), INT32_MAX);
  EXPECT_EQ(s.GetInt("neg"), -7);
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(s.GetInt("missing", 5), 5);
  // Ten calls were made, but "gone" was set and then deleted, which leaves seven keys, the empty
  // one included.
  EXPECT_EQ(s.Size(), 7u);
}

// The file is written exactly as ever (length-prefixed entries, the count and the
// checksum), and flushing values changed in place again allocates nothing.
TEST(PreferenceStore, FlushesTheSameBytesAndReflushingAllocatesNothing) {
  TempDir dir;
  // The test does not create "nested" itself, so the store has to make the folder for the flush to
  // succeed.
  const fs::path file = dir.Path() / "nested" / PreferenceStore::kFileName;
  PreferenceStore store(file);
  store.SetInt("a", -5);
  store.SetString("key", "hi");
  ASSERT_TRUE(store.Flush());
  // An integer entry is "i", key length, key, value; a string entry also carries its value's
  // length, as in "s 3 key 2 hi".
  const std::string body = "BRUVASK-PREFS 1\ni 1 a -5\ns 3 key 2 hi\n";
  char tail[32];
  // The closing line holds the entry count, 2, and the CRC of all the bytes before it, padded to
  // eight hex digits.
  std::snprintf(tail, sizeof tail, "end 2 %08x\n", engine::Crc32(body));
  EXPECT_EQ(ReadFile(file), body + tail);

  // A store of the game's size, with keys and values longer than a short string holds.
  for (int i = 0; i < 40; ++i) {
    store.SetString("SaveSomeLongerKeyName" + std::to_string(i),
                    "a value of forty characters or so, #" + std::to_string(i));
    store.SetInt("SaveAnotherLongKeyName" + std::to_string(i), i);
  }
  ASSERT_TRUE(store.Flush());
  // The baseline is taken after a flush of the full store, so memory needed to reach this size is
  // not counted.
  const long before = testing_support::Allocations();
  for (int round = 0; round < 5; ++round) {
    // Odd rounds restore a text of the first value's length, 37 characters, and even rounds
    // shorten it. With the integer below going from one digit to four, an odd round writes three
    // bytes more than the first flush did, still without allocating.
    store.SetString("SaveSomeLongerKeyName7", round % 2 ? "a value of forty characters or so, #x" : "short");
    store.SetInt("SaveAnotherLongKeyName3", 1000 + round);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(testing_support::Allocations() - before, 0);
  PreferenceStore reread(file);
  // The last round is 4, an even one, hence 1000 + 4 here and "short" below.
  EXPECT_EQ(reread.GetInt("SaveAnotherLongKeyName3"), 1004);
  EXPECT_EQ(reread.GetString("SaveSomeLongerKeyName7"), "short");
  // Two keys from the start plus 40 strings and 40 integers; the rounds above only replaced
  // values.
  EXPECT_EQ(reread.Size(), 82u);
}

TEST(PreferenceStore, AKeyHoldsOneKindAtATime) {
  PreferenceStore s;
  s.SetInt("k", 3);
  // Reading with the wrong kind gives the caller's default; the 3 is not converted to text, nor
  // the text "3" to a number below.
  EXPECT_EQ(s.GetString("k", "text default"), "text default");
  s.SetString("k", "3");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "3");
}

TEST(PreferenceStore, DeleteAllIsFlushedToo) {
  TempDir dir;
  const fs::path file = dir.Path() / "prefs.dat";
  {
    PreferenceStore s(file);
    s.SetInt("a", 1);
    // This flush puts "a" on disk first, so the empty store read at the end has to come from the
    // second flush.
    s.Flush();
    s.DeleteAll();
    s.Flush();
  }
  EXPECT_EQ(PreferenceStore(file).Size(), 0u);
}

TEST(PreferenceStore, UnflushedChangesAreNotOnDisk) {
  TempDir dir;
  const fs::path file = dir.Path() / "prefs.dat";
  {
    PreferenceStore s(file);
    s.SetInt("a", 1);
    s.Flush();
    s.SetInt("a", 2);  // never flushed
  }
  // The store went out of scope holding 2, so reading 1 shows that neither the setter nor the
  // destructor writes the file.
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 1);
}

TEST(PreferenceStore, DamagedFilesLoadAsDefaultsAndAreKeptAside) {
  engine::PrefMap good{{"SaveCoin", engine::PrefValue(std::string("99"))},
                       {"SaveKey", engine::PrefValue(int32_t{4})}};
  const std::string valid = engine::SerializePrefs(good);
  std::string flipped = valid;
  flipped[valid.find("99")] = '8';  // same shape, wrong checksum
  struct Case {
    const char* name;
    std::string data;
  };
  // Besides plain garbage, these break single rules of the format: the closing line must be there,
  // its newline included, nothing may follow it, and the checksum must match. The huge length does
  // not fit in 32 bits and must be refused, not wrapped or reserved. A file of zero bytes counts
  // as damaged too, unlike a file that is absent.
  const Case cases[] = {
      {"empty", ""},
      {"garbage", "\x89PNG\r\n\x1a\n not a store at all"},
      {"header only", "BRUVASK-PREFS 1\n"},
      {"truncated mid entry", valid.substr(0, valid.size() / 2)},
      {"truncated before end", valid.substr(0, valid.find("end "))},
      {"missing last newline", valid.substr(0, valid.size() - 1)},
      {"flipped byte", flipped},
      {"huge length", "BRUVASK-PREFS 1\ns 99999999999 k 1 v\nend 1 00000000\n"},
      {"trailing junk", valid + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.dat";
    WriteFile(file, c.data);
    // The capture has to exist before the store, because the file is loaded and the error logged
    // during construction.
    engine::LogCapture log;
    PreferenceStore s(file);
    EXPECT_EQ(s.Size(), 0u);
    EXPECT_EQ(s.GetString("SaveCoin", "0"), "0");
    EXPECT_TRUE(log.Contains("does not parse", engine::LogLevel::Error));
    // The damaged file is moved, not copied, which frees its name for the next flush without
    // overwriting the old bytes.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(CountSetAside(dir.Path()), 1);
    EXPECT_EQ(ReadFile(s.SetAsidePath()), c.data) << "the bad file is kept as it was";
    s.SetString("SaveCoin", "1");
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("SaveCoin"), "1");
  }
}

TEST(PreferenceStore, AReadOnlyStoreReadsButNeverTouchesTheFolder) {
  struct Case {
    const char* name;
    std::string contents;  // empty: no file
    int32_t coins;         // what the store reads
  };
  const std::string good = engine::SerializePrefs({{"SaveCoin", int32_t{60}}});
  for (const Case& c :
       {Case{"no file", "", 0}, Case{"a good file", good, 60}, Case{"a damaged file", "BRUVASK-PREFS 1\ni 3", 0}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.dat";
    // With no contents the file is not created at all, which is a different case from an empty
    // file.
    if (!c.contents.empty()) WriteFile(file, c.contents);
    PreferenceStore s(file, PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(s.GetInt("SaveCoin"), c.coins);
    s.SetInt("SaveCoin", 7);
    // Flush reports success although nothing is written; the new value lives in memory only, as
    // the next checks show.
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(s.GetInt("SaveCoin"), 7);
    EXPECT_EQ(fs::exists(file), !c.contents.empty());
    if (!c.contents.empty()) {
      EXPECT_EQ(ReadFile(file), c.contents);
    }
    // The distance between the two iterators is the number of entries in the folder: none without
    // a file, otherwise just the file itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), c.contents.empty() ? 0 : 1)
        << "nothing set aside, no temporary file";
  }
}

TEST(PreferenceStore, AnotherWritersTemporaryFileIsNotOurs) {
  // A second writer's temporary file, left in place (here as a folder nobody can open
  // for writing), must neither stop a flush nor be taken over by it.
  for (const std::string& other : {std::string("prefs.dat.tmp"), "prefs.dat.tmp-" + std::to_string(::getpid() + 1)}) {
    SCOPED_TRACE(other);
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.dat";
    fs::create_directory(dir.Path() / other);
    PreferenceStore s(file);
    s.SetInt("SaveCoin", 60);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(file).GetInt("SaveCoin"), 60);
    // Had the flush renamed or removed the other writer's entry, it would no longer be a folder
    // here.
    EXPECT_TRUE(fs::is_directory(dir.Path() / other));
  }
}

TEST(PreferenceStore, ParserRoundTripsRandomStores) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    engine::PrefMap m;
    int n = static_cast<int>(rng() % 20);
    for (int i = 0; i < n; ++i) {
      // Keys are 0 to 11 bytes of any value, so empty keys, newlines and NULs can turn up. A
      // repeated key overwrites the earlier entry, which makes n an upper limit on the size.
      std::string key(rng() % 12, ' ');
      for (char& ch : key) ch = static_cast<char>(rng() % 256);
      if (rng() % 2) {
        m[key] = static_cast<int32_t>(rng());
      } else {
        std::string v(rng() % 40, ' ');
        for (char& ch : v) ch = static_cast<char>(rng() % 256);
        m[key] = v;
      }
    }
    auto parsed = engine::ParsePrefs(engine::SerializePrefs(m));
    // This must stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, m);
  }
}

// The child rewrites every key with a new generation and flushes, as fast as it
// can, until it is killed. Whatever moment the kill lands on, the store on disk
// must parse and hold one whole generation: the one before or the one after.
TEST(PreferenceStore, KilledWhileFlushingLeavesTheOldOrTheNewStore) {
  TempDir dir;
  const fs::path file = dir.Path() / "prefs.dat";
  constexpr int kKeys = 40;
  std::mt19937 rng(1234);
  int lastGeneration = -1;
  for (int round = 0; round < 60; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
      PreferenceStore s(file);
      // Each child carries on from the generation on disk, and the first one starts at 0, so
      // numbers keep rising across rounds.
      int gen = s.GetInt("generation", -1);
      // The loop has no exit, so the child cannot fall through into the parent's checks or delete
      // the shared folder.
      for (;;) {
        ++gen;
        for (int k = 0; k < kKeys; ++k)
          s.SetString("key" + std::to_string(k), "gen-" + std::to_string(gen) + std::string(k * 7, 'x'));
        s.SetInt("generation", gen);
        s.Flush();
      }
    }
    // The wait is 0 to just under 30 ms, so kills can land before the first flush as well as in
    // the middle of a later one.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(pid, SIGKILL);
    int status = 0;
    // kill only sends the signal. Waiting for the child to end ensures that nobody is still
    // writing when the store is opened below.
    waitpid(pid, &status, 0);

    engine::LogCapture log;
    PreferenceStore s(file);
    ASSERT_EQ(log.CountErrors(), 0) << "round " << round << ": the store did not parse";
    // No generation means that no flush has completed yet, which is acceptable only until a store
    // has been seen once.
    if (!s.HasKey("generation")) {
      ASSERT_EQ(lastGeneration, -1) << "a store once written can never vanish";
      continue;
    }
    int gen = s.GetInt("generation");
    // An equal generation is fine: the child was killed before it replaced the store.
    ASSERT_GE(gen, lastGeneration) << "round " << round << ": went back to an older store";
    for (int k = 0; k < kKeys; ++k)
      ASSERT_EQ(s.GetString("key" + std::to_string(k)), "gen-" + std::to_string(gen) + std::string(k * 7, 'x'))
          << "round " << round << ": key " << k << " is from another generation";
    lastGeneration = gen;
  }
  // Without this, a run in which no child managed to write would pass with nothing checked.
  EXPECT_GT(lastGeneration, 0) << "the child never got a flush through";
}

}  // namespace
