// The country code: the map, and storing it once per device.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/state/qelto_save_load_data.h"
#include "game/text/qelto_get_country_player.h"
#include "tests/support/temp_dir.h"

namespace bruvask_test {
namespace {

using bruvask::QeltoGetCountryPlayer;
using bruvask::QeltoSaveLoadData;
using engine::SystemLanguage;

// Checks the language-to-code map on its own, then what a device keeps over several starts. Each
// StartWith call builds a new platform and world on the test's one folder, so a second call finds
// what the first one stored. The cipher key is static and has to be set before the component runs,
// because the checked read at the end uses it too.
TEST(ToCountryCode, TheMapsOwnCodes) {
  struct Case {
    SystemLanguage language;
    const char* code;
  };
  // The expected codes are those the map holds, even where they differ from the usual country
  // code, as with Greek and JR. "Null" is a four-letter text, not a null pointer.
  for (const Case& c : {Case{SystemLanguage::Greek, "JR"}, Case{SystemLanguage::Czech, "HK"},
                        Case{SystemLanguage::English, "US"}, Case{SystemLanguage::Basque, "US"},
                        Case{SystemLanguage::ChineseTraditional, "CN"}, Case{SystemLanguage::Vietnamese, "VN"},
                        Case{SystemLanguage::Unknown, "Null"}, Case{SystemLanguage::Hindi, "Null"}}) {
    EXPECT_EQ(QeltoGetCountryPlayer::ToCountryCode(c.language), c.code) << engine::SystemLanguageName(c.language);
  }
  // Every language the platform can report except Hindi has an entry.
  EXPECT_EQ(QeltoGetCountryPlayer::COUTRY_CODES.size(), static_cast<size_t>(SystemLanguage::Unknown));
}

class CountryPlayerTest : public ::testing::Test {
 protected:
  // One start of the game on this device: the behaviour starts once.
  std::string StartWith(SystemLanguage language) {
    engine::HeadlessPlatform platform(dir.Path());
    // The id stays the same because the key is derived from it; the second start must be able to
    // verify the first one's value.
    platform.OverrideDeviceId("Dev1234567");
    platform.OverrideSystemLanguage(language);
    QeltoSaveLoadData::khoaBiMat = QeltoSaveLoadData::DeviceKey(platform.DeviceId());
    engine::World world;
    world.CreateObject("Country")->AddComponent<QeltoGetCountryPlayer>();
    // The component does its work during this one step, so the code can be read right after it.
    world.Step(1.0f / 60);
    return QeltoSaveLoadData::LoadData("CodeCountry", true);
  }
  testing_support::TempDir dir;
};

TEST_F(CountryPlayerTest, UnknownLanguageStoresNullAndTriesAgain) {
  EXPECT_EQ(StartWith(SystemLanguage::Unknown), "Null");
  // "Null" does not count as a stored code, so a later start with a known language replaces it.
  EXPECT_EQ(StartWith(SystemLanguage::German), "DE");
}

TEST_F(CountryPlayerTest, ARealCodeIsNeverReplaced) {
  EXPECT_EQ(StartWith(SystemLanguage::German), "DE");
  EXPECT_EQ(StartWith(SystemLanguage::French), "DE");
}

}  // namespace
}  // namespace bruvask_test
