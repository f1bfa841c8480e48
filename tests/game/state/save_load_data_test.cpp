// The saved-data store: the enciphered copy, the cipher itself (its output is a file
// format), and the device-bound key.
#include <filesystem>
#include <memory>
#include <set>

#include "game/state/qelto_save_load_data.h"
#include "tests/game/state/state_fixture.h"

namespace bruvask_test {
namespace {

using Store = QeltoSaveLoadData;

TEST(CipherAlphabet, SixtySevenDistinctCharactersInTheirFixedOrder) {
  std::set<std::string> distinct(Store::banKyTu.begin(), Store::banKyTu.end());
  EXPECT_EQ(distinct.size(), 67u);
  EXPECT_EQ(Store::banKyTu[0], "0");
  EXPECT_EQ(Store::banKyTu[10], "a");
  EXPECT_EQ(Store::banKyTu[36], "A");
  EXPECT_EQ(Store::banKyTu[62], ";");
  EXPECT_EQ(Store::banKyTu[66], "/");
  EXPECT_EQ(Store::IndexOf(' '), -1);
  EXPECT_EQ(Store::IndexOf('_'), -1);
}

// Copies written by earlier builds must keep reading: these were worked out by hand.
TEST(Cipher, KnownCopiesStayTheSame) {
  struct Case {
    const char* plain;
    const char* key;
    const char* copy;
  };
  const Case cases[] = {
      {"100", "abcde", "bbc"},        // shifts 10, 11, 12
      {"/", "1", "0"},                // wraps past the end of the alphabet
      {"a b", "11111", "bc"},         // the space is dropped but uses up its key index
      {"0000000", "ab", "abababa"},  // key repeated to the length, then cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Store::MaHoaVigenere(c.plain, c.key), c.copy) << c.plain;
  }
  EXPECT_EQ(Store::GiaiMaVigenere("bbc", "abcde"), "100");
}

TEST(Cipher, KeyIsStretchedToTheTextAndSkipsForeignKeyCharacters) {
  EXPECT_EQ(Store::ViTriPhanTuKhoa("abc", "abcde"), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(Store::ViTriPhanTuKhoa("abcdefg", "abc"), (std::vector<int>{10, 11, 12, 10, 11, 12, 10}));
  EXPECT_EQ(Store::ViTriPhanTuKhoa("abc", "abc"), (std::vector<int>{10, 11, 12}));
  // A key character outside the alphabet moves the later indexes forward; the tail is 0.
  EXPECT_EQ(Store::ViTriPhanTuKhoa("xyz", "a_b"), (std::vector<int>{10, 11, 0}));
  // An empty key shifts nothing instead of dividing by zero.
  EXPECT_EQ(Store::ViTriPhanTuKhoa("xyz", ""), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Store::MaHoaVigenere("xyz", ""), "xyz");
}

class SavedDataTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Store::khoaBiMat = "Ab3;x";
  }
};

TEST_F(SavedDataTest, AlphabetValuesOfAnyLengthRoundTripThroughTheCheck) {
  for (const char* value : {"7", "001", "12345", "001;003;004;07", "-1500", "a.b,c/d;E-F", "YES"}) {
    Store::SaveData("K", value, true);
    EXPECT_EQ(Store::LoadData("K", true), value);
  }
}

TEST_F(SavedDataTest, CopyLivesBesideTheValue) {
  Store::SaveData("SaveCoin", "250", true);
  EXPECT_EQ(Raw("SaveCoin"), "250");
  EXPECT_EQ(Raw("SaveCoinmh"), Store::MaHoaVigenere("250", "Ab3;x"));
  Store::SaveData("Plain", "250", false);
  EXPECT_EQ(Raw("Plainmh"), "<absent>");
}

TEST_F(SavedDataTest, EmptyValueReadsAsEmpty) {
  Store::SaveData("K", "", true);
  EXPECT_EQ(Store::LoadData("K", true), "");
  EXPECT_EQ(Store::LoadData("Absent", true), "");
}

TEST_F(SavedDataTest, ValueOutsideTheAlphabetNeverPassesTheCheck) {
  for (const char* value : {"two words", "a:b", "snake_case", "café", "Русский"}) {
    Store::SaveData("K", value, true);
    EXPECT_EQ(Store::LoadData("K", true), "") << value;
    EXPECT_EQ(Store::LoadData("K", false), value);
  }
}

TEST_F(SavedDataTest, ValueFromAnotherKeyOrEditedReadsAsEmpty) {
  Store::SaveData("K", "1234", true);
  Store::khoaBiMat = "Zz9/.";
  EXPECT_EQ(Store::LoadData("K", true), "");
  Store::khoaBiMat = "Ab3;x";
  EXPECT_EQ(Store::LoadData("K", true), "1234");

  Prefs().SetString("K", "9999");  // an edit of the value only
  EXPECT_EQ(Store::LoadData("K", true), "");
  EXPECT_EQ(Raw("K"), "9999");  // neither entry is repaired
}

TEST_F(SavedDataTest, DeletingTheCopyOnlyFailsTheCheck) {
  Store::SaveData("K", "42", true);
  Prefs().DeleteKey("Kmh");
  EXPECT_EQ(Store::LoadData("K", true), "");
  EXPECT_EQ(Store::LoadData("K", false), "42");
}

TEST_F(SavedDataTest, DeleteVarRemovesValueAndCopyOnDisk) {
  Store::SaveData("K", "42", true);
  Store::SaveData("Other", "1", true);
  Store::DeleteVar("K");
  engine::PreferenceStore onDisk(Prefs().File());
  EXPECT_FALSE(onDisk.HasKey("K"));
  EXPECT_FALSE(onDisk.HasKey("Kmh"));
  EXPECT_TRUE(onDisk.HasKey("Other"));
  EXPECT_EQ(Store::LoadData("K", true), "");

  Store::DeleteAllVar();
  EXPECT_EQ(engine::PreferenceStore(Prefs().File()).Size(), 0u);
}

TEST_F(SavedDataTest, EverySaveIsOnDiskWhenItReturns) {
  Store::SaveData("K", "5", true);
  Store::SaveData("P", "6", false);
  engine::PreferenceStore onDisk(Prefs().File());
  EXPECT_EQ(onDisk.GetString("K"), "5");
  EXPECT_EQ(onDisk.GetString("P"), "6");
}

TEST(DeviceKey, FirstFiveCharactersOfAnOrdinaryId) {
  EXPECT_EQ(Store::DeviceKey("k3Xq9be2mz0a71tlw4ud"), "k3Xq9");
  EXPECT_EQ(Store::DeviceKey("abcde"), "abcde");
}

TEST(DeviceKey, OddIdsStillGiveAStableFullKey) {
  // Too short, characters outside the alphabet, or the do-nothing key.
  for (const char* id : {"", "a", "abcd", "ab cd ef", "__init__", "00000", "00000xyz"}) {
    std::string key = Store::DeviceKey(id);
    EXPECT_EQ(key.size(), 5u) << id;
    EXPECT_TRUE(Store::InAlphabet(key)) << id;
    EXPECT_NE(key, "00000") << id;
    EXPECT_EQ(key, Store::DeviceKey(id)) << id;
  }
  EXPECT_NE(Store::DeviceKey("abcd"), Store::DeviceKey("abce"));
  EXPECT_NE(Store::DeviceKey("00000xyz"), Store::DeviceKey("00000xyw"));
}

TEST(InitialKey, IsASixCharacterAlphabetKey) {
  EXPECT_EQ(settings::kInitialCipherKey.size(), 6u);
  EXPECT_TRUE(Store::InAlphabet(settings::kInitialCipherKey));
}

// A second copy of the game on a folder another copy holds writes nothing there: not
// the values, and not the copy it would keep aside of values that no longer verify.
TEST_F(StateTest, ACopyThatDoesNotOwnTheFolderKeepsNothingAsideThere) {
  Store("SaveCoin", "300");
  const auto aside = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
      if (e.path().filename().string().rfind("prefs.dat.bad-", 0) == 0) ++n;
    return n;
  };
  auto second = std::make_unique<engine::HeadlessPlatform>(dir_.Path());
  ASSERT_TRUE(second->Prefs().ReadOnly()) << "the first copy holds the folder";
  second->OverrideDeviceId("another-device-entirely");
  QeltoSaveLoadData::NewStart();
  QeltoSaveLoadData::khoaBiMat = QeltoSaveLoadData::DeviceKey("another-device-entirely");
  QeltoSaveLoadData::SaveData("SaveCoin", "40", true);  // over a value this key cannot read
  EXPECT_EQ(aside(), 0);
  second.reset();
}

}  // namespace
}  // namespace bruvask_test
