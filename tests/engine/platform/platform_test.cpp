// Device facts: the device id, system language, links and the data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/headless/headless_platform.h"
#include "tests/support/temp_dir.h"

using engine::SystemLanguage;
using testing_support::TempDir;

namespace {

TEST(Platform, DeviceIdIsLongEnoughAlphanumericAndStable) {
  TempDir dir;
  std::string first;
  {
    engine::HeadlessPlatform p(dir.Path());
    first = p.DeviceId();
  }
  // An empty id would pass the loop below without a single check, so the length is asserted first.
  ASSERT_GE(first.size(), 5u);
  // The cast matters because isalnum is undefined for a negative char.
  for (char c : first) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << first;
  // The first platform has been destroyed, so a matching id cannot come from that object's memory.
  engine::HeadlessPlatform again(dir.Path());
  EXPECT_EQ(again.DeviceId(), first);
}

TEST(Platform, WithoutAMachineIdTheDeviceIdIsKeptDurablyInTheDataFolder) {
  TempDir dir;
  std::vector<std::filesystem::path> replaced;
  // A process-wide hook that records the path of each durable replace. It holds a reference to a
  // local, so it is cleared below before that local goes out of scope.
  engine::afterDurableReplace = [&](const std::filesystem::path& f) { replaced.push_back(f); };
  std::string first;
  {
    engine::HeadlessPlatform p(dir.Path());
    // Must come before DeviceId in each platform here, so that the id has to be kept in, and read
    // back from, the data folder.
    p.IgnoreMachineId();
    first = p.DeviceId();
  }
  engine::afterDurableReplace = nullptr;
  // Synced and renamed into place, like the preference store: nothing else wrote it.
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0], dir.Path() / "device-id");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "device-id.tmp"));
  engine::HeadlessPlatform again(dir.Path());
  again.IgnoreMachineId();
  EXPECT_EQ(again.DeviceId(), first);
}

TEST(Platform, SystemLanguageFromLocaleNames) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // The codeset after the dot and the modifier after @ do not affect the answer, and the first
  // entry of a list such as "ru:en" decides. The region matters for Chinese, where CN gives
  // Simplified and TW Traditional, while pt_BR is plain Portuguese. A code that is not known, or
  // an empty name, gives Unknown.
  for (auto c : {Case{"ru_RU.UTF-8", SystemLanguage::Russian}, Case{"en_US.UTF-8", SystemLanguage::English},
                 Case{"de", SystemLanguage::German}, Case{"pt_BR", SystemLanguage::Portuguese},
                 Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                 Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                 Case{"ja_JP", SystemLanguage::Japanese}, Case{"ar_EG.UTF-8", SystemLanguage::Arabic},
                 Case{"vi_VN", SystemLanguage::Vietnamese}, Case{"ko_KR.UTF-8", SystemLanguage::Korean},
                 Case{"nb_NO", SystemLanguage::Norwegian}, Case{"el_GR", SystemLanguage::Greek},
                 Case{"fr_CA@euro", SystemLanguage::French}, Case{"ru:en", SystemLanguage::Russian},
                 Case{"xx_YY", SystemLanguage::Unknown}, Case{"", SystemLanguage::Unknown}}) {
    EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
  }
}

TEST(Platform, SystemLanguageFromTheEnvironment) {
  TempDir dir;
  engine::HeadlessPlatform p(dir.Path());
  ::setenv("LANGUAGE", "", 1);
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "C", 1);
  ::setenv("LANG", "fr_FR.UTF-8", 1);
  // Empty LANGUAGE and LC_ALL count as not set, and "C" names no language, so the search goes on
  // to LANG and finds French.
  EXPECT_EQ(p.GetSystemLanguage(), SystemLanguage::French);
  p.OverrideSystemLanguage(SystemLanguage::Korean);
  // The environment still says French, so the override comes before it.
  EXPECT_EQ(p.GetSystemLanguage(), SystemLanguage::Korean);
}

TEST(Platform, OnlyWebLinksAreOpened) {
  TempDir dir;
  engine::HeadlessPlatform p(dir.Path());
  engine::LogCapture log;
  EXPECT_TRUE(p.OpenUrl("https://example.org/privacy"));
  EXPECT_TRUE(p.OpenUrl("http://example.org/?id=com.x&y=1"));
  // Refused here are other schemes, a space or line break inside the link, an empty link, a scheme
  // with nothing after it, and an upper-case scheme, since the prefix is matched by exact case.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--flag",
                          "-–help", "", "https://", "ftp://example.org", "HTTPS://upper.case"}) {
    EXPECT_FALSE(p.OpenUrl(bad)) << bad;
  }
  EXPECT_EQ(p.OpenedUrls().size(), 2u);
  // One error for each of the nine refused links and none for the two that were opened.
  EXPECT_EQ(log.CountErrors(), 9);
}

TEST(Platform, QuitIsRecorded) {
  TempDir dir;
  engine::HeadlessPlatform p(dir.Path());
  EXPECT_FALSE(p.QuitRequested());
  // Only records the request: the call returns and the caller goes on running, so a loop has to
  // ask QuitRequested.
  p.Quit();
  EXPECT_TRUE(p.QuitRequested());
}

// Sets or clears environment settings for one test and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    // Only the first Set of a name saves its value; a second Set would otherwise save the test's
    // own value as the old one.
    if (saved_.find(name) == saved_.end()) {
      const char* old = std::getenv(name);
      // Copied into a string because the setenv below may invalidate the pointer getenv gave. No
      // value means the name was unset, which is kept apart from set but empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Runs on every way out of the scope, including a failed ASSERT, so later tests see the
  // environment as it was.
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Each row makes the sources before the expected one missing, empty or relative, which shows the
// order: flag, the app's setting, XDG_DATA_HOME, HOME, the account's home, the back end's folder,
// then none. The app's name is added below XDG_DATA_HOME and below .local/share in a home, but not
// to the flag, the setting or the back end's folder.
TEST(Platform, DataFolderResolution) {
  engine::PlatformConfig app;
  app.appName = "sampleapp";
  app.dataDirVariable = "SAMPLEAPP_DATA_DIR";
  const std::string none = "(none)";
  struct Case {
    const char* name;
    std::string flag;
    const char* setting;  // SAMPLEAPP_DATA_DIR; nullptr: unset
    const char* xdg;
    const char* home;
    std::string accountHome;
    std::string backEnd;   // the back end's folder; "(none)": it offers none
    std::string expected;  // "": no data folder
  } cases[] = {
      {"flag wins", "/tmp/from-flag", "/tmp/from-env", "/tmp/xdg", "/home/p", "/home/acct", none, "/tmp/from-flag"},
      {"a relative flag stays as given", "dev-data", nullptr, nullptr, nullptr, "", none, "dev-data"},
      {"the app's setting", "", "/tmp/from-env", "/tmp/xdg", "/home/p", "", none, "/tmp/from-env"},
      {"empty setting is no setting", "", "", "/tmp/xdg", "/home/p", "", none, "/tmp/xdg/sampleapp"},
      {"absolute XDG_DATA_HOME", "", nullptr, "/tmp/xdg", "/home/p", "", none, "/tmp/xdg/sampleapp"},
      {"relative XDG_DATA_HOME is ignored", "", nullptr, "rel/xdg", "/home/p", "", none,
       "/home/p/.local/share/sampleapp"},
      {"empty XDG_DATA_HOME", "", nullptr, "", "/home/p", "", none, "/home/p/.local/share/sampleapp"},
      {"HOME unset: the account's home", "", nullptr, nullptr, nullptr, "/home/acct", none,
       "/home/acct/.local/share/sampleapp"},
      {"HOME empty: the account's home", "", nullptr, nullptr, "", "/home/acct", none,
       "/home/acct/.local/share/sampleapp"},
      {"HOME relative: the account's home", "", nullptr, "x", "somewhere", "/home/acct", none,
       "/home/acct/.local/share/sampleapp"},
      {"no home at all: the back end's folder", "", nullptr, nullptr, nullptr, "", "/var/be/sampleapp/",
       "/var/be/sampleapp/"},
      {"a relative account home is no home", "", nullptr, nullptr, nullptr, "acct", "/var/be/sampleapp/",
       "/var/be/sampleapp/"},
      {"no home, no back end folder: none", "", nullptr, nullptr, nullptr, "", none, ""},
      {"no home, back end gives nothing: none", "", nullptr, nullptr, nullptr, "", "", ""},
      {"no home, back end gives a relative folder: none", "", nullptr, "rel", nullptr, "", "be/sampleapp", ""},
  };
  for (const Case& c : cases) {
    std::map<std::string, const char*> env = {
        {"SAMPLEAPP_DATA_DIR", c.setting}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}};
    engine::DataDirSources sources;
    // Stands in for the process environment, so the rows do not depend on the machine. A null
    // setting comes back as null, just as getenv answers for an unset name.
    sources.getenv = [&env](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second;
    };
    sources.accountHome = c.accountHome;
    engine::PlatformConfig config = app;
    // For "(none)" the callback is left unset, which tests a back end that offers no folder apart
    // from one that returns an empty path.
    if (c.backEnd != none) config.backEndFolder = [&c](const std::string&) { return c.backEnd; };
    // In the "HOME relative" row, "x" and "somewhere" are both passed over for being relative, so
    // /home/acct yields /home/acct/.local/share/sampleapp. A relative flag, by contrast, is used
    // as given.
    EXPECT_EQ(engine::ResolveDataDir(c.flag, config, sources), std::filesystem::path(c.expected)) << c.name;
  }
}

// The same through the process's own environment and password database: never a folder
// relative to wherever the game was started.
TEST(Platform, DataFolderFromTheProcessIsNeverRelative) {
  engine::PlatformConfig app;
  app.appName = "sampleapp";
  app.dataDirVariable = "SAMPLEAPP_DATA_DIR";
  struct Case {
    const char* xdg;
    const char* home;
  } cases[] = {{nullptr, nullptr}, {nullptr, ""}, {"", ""}, {"rel/xdg", nullptr}, {"rel/xdg", "rel/home"}};
  for (const Case& c : cases) {
    // Made afresh in each round, so the old values are back before the next case sets its own.
    ScopedEnv env;
    // The app's own setting comes before the two variables under test and would hide them if the
    // machine had it set.
    env.Set("SAMPLEAPP_DATA_DIR", nullptr);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    std::filesystem::path dir = engine::ResolveDataDir("", app);
    // Both outcomes are accepted because the real password database decides: an absolute account
    // home gives an absolute folder, and no usable home gives an empty path.
    EXPECT_TRUE(dir.empty() || dir.is_absolute())
        << dir << " with XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
  ScopedEnv env;
  env.Set("XDG_DATA_HOME", "rel/xdg");
  env.Set("HOME", "/home/player");
  EXPECT_EQ(engine::ResolveDataDir("", app), "/home/player/.local/share/sampleapp");
}

// With no data folder the game plays on and writes nothing where it was started.
TEST(Platform, WithoutADataFolderNothingIsWrittenHere) {
  TempDir here;
  std::filesystem::path before = std::filesystem::current_path();
  // Any file written by a relative path would now land in this empty folder, where the last check
  // would find it.
  std::filesystem::current_path(here.Path());
  {
    // Braces are needed: with parentheses this line would declare a function instead of a
    // platform.
    engine::HeadlessPlatform p{std::filesystem::path()};
    p.Prefs().SetInt("best", 7);
    // Flush succeeds although there is nowhere to write; the value lives on in memory only.
    EXPECT_TRUE(p.Prefs().Flush());
    EXPECT_EQ(p.Prefs().GetInt("best", 0), 7);
    EXPECT_GE(p.DeviceId().size(), 5u);
  }
  // Put back after the platform's scope has closed, so anything written by its destructor would
  // also have landed in the temporary folder.
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(here.Path()));
}

TEST(Platform, ThePreferenceStoreLivesInTheDataFolder) {
  TempDir dir;
  {
    // Neither folder exists yet, so the flush below can only succeed if the missing parents are
    // made on the way.
    engine::HeadlessPlatform p(dir.Path() / "nested" / "folder");
    EXPECT_EQ(engine::Platform::Current(), &p);
    p.Prefs().SetInt("SaveKey", 3);
    EXPECT_TRUE(p.Prefs().Flush());
  }
  // The current platform is cleared when it is destroyed, so no pointer to a dead object is left
  // behind.
  EXPECT_EQ(engine::Platform::Current(), nullptr);
  engine::HeadlessPlatform p(dir.Path() / "nested" / "folder");
  // The first platform is gone, so this 3 can only have come from the file in the nested folder.
  EXPECT_EQ(p.Prefs().GetInt("SaveKey"), 3);
}

}  // namespace
