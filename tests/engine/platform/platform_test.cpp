// Device facts: the device id, system language, links and the data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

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
  ASSERT_GE(first.size(), 5u);
  for (char c : first) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << first;
  engine::HeadlessPlatform again(dir.Path());
  EXPECT_EQ(again.DeviceId(), first);
}

TEST(Platform, WithoutAMachineIdTheDeviceIdIsKeptDurablyInTheDataFolder) {
  TempDir dir;
  std::vector<std::filesystem::path> replaced;
  engine::afterDurableReplace = [&](const std::filesystem::path& f) { replaced.push_back(f); };
  std::string first;
  {
    engine::HeadlessPlatform p(dir.Path());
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
  EXPECT_EQ(p.GetSystemLanguage(), SystemLanguage::French);
  p.OverrideSystemLanguage(SystemLanguage::Korean);
  EXPECT_EQ(p.GetSystemLanguage(), SystemLanguage::Korean);
}

TEST(Platform, OnlyWebLinksAreOpened) {
  TempDir dir;
  engine::HeadlessPlatform p(dir.Path());
  engine::LogCapture log;
  EXPECT_TRUE(p.OpenUrl("https://example.org/privacy"));
  EXPECT_TRUE(p.OpenUrl("http://example.org/?id=com.x&y=1"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--flag",
                          "-–help", "", "https://", "ftp://example.org", "HTTPS://upper.case"}) {
    EXPECT_FALSE(p.OpenUrl(bad)) << bad;
  }
  EXPECT_EQ(p.OpenedUrls().size(), 2u);
  EXPECT_EQ(log.CountErrors(), 9);
}

TEST(Platform, QuitIsRecorded) {
  TempDir dir;
  engine::HeadlessPlatform p(dir.Path());
  EXPECT_FALSE(p.QuitRequested());
  p.Quit();
  EXPECT_TRUE(p.QuitRequested());
}

TEST(Platform, DataFolderResolution) {
  engine::PlatformConfig app;
  app.appName = "sampleapp";
  app.dataDirVariable = "SAMPLEAPP_DATA_DIR";
  ::setenv("SAMPLEAPP_DATA_DIR", "/tmp/from-env", 1);
  EXPECT_EQ(engine::ResolveDataDir("/tmp/from-flag", app), "/tmp/from-flag");
  EXPECT_EQ(engine::ResolveDataDir("", app), "/tmp/from-env");
  ::unsetenv("SAMPLEAPP_DATA_DIR");
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(engine::ResolveDataDir("", app), "/tmp/xdg/sampleapp");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(engine::ResolveDataDir("", app), "/home/player/.local/share/sampleapp");
  ::unsetenv("HOME");
  EXPECT_EQ(engine::ResolveDataDir("", app), ".sampleapp-data");
}

TEST(Platform, ThePreferenceStoreLivesInTheDataFolder) {
  TempDir dir;
  {
    engine::HeadlessPlatform p(dir.Path() / "nested" / "folder");
    EXPECT_EQ(engine::Platform::Current(), &p);
    p.Prefs().SetInt("SaveKey", 3);
    EXPECT_TRUE(p.Prefs().Flush());
  }
  EXPECT_EQ(engine::Platform::Current(), nullptr);
  engine::HeadlessPlatform p(dir.Path() / "nested" / "folder");
  EXPECT_EQ(p.Prefs().GetInt("SaveKey"), 3);
}

}  // namespace
