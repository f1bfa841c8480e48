// Store files made by hand for a data folder, as a player's device would hold them:
// checked values with their enciphered copies under this machine's device key, so
// the game reads them as its own. Also reads a folder's store back the same way.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/harness/product.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/state/qelto_save_load_data.h"

namespace testing_support {

struct CraftedStore {
  std::vector<std::pair<std::string, std::string>> texts;  // written with their copies
  std::vector<std::pair<std::string, int>> ints;           // plain integers
};

// The device id as the game makes it: with the product's salt.
inline std::string GameDeviceId(engine::Platform& platform) {
  engine::Platform::SetDeviceIdSalt(app::ProductPlatformConfig().deviceIdSalt);
  return platform.DeviceId();
}

// The device key the game binds its copies to in dir.
inline std::string DeviceKeyFor(const std::filesystem::path& dir) {
  engine::HeadlessPlatform platform(dir);
  return bruvask::QeltoSaveLoadData::DeviceKey(GameDeviceId(platform));
}

// Writes the values into dir's store file (on top of what it holds).
inline void WriteStore(const std::filesystem::path& dir, const CraftedStore& s) {
  engine::HeadlessPlatform platform(dir);
  const std::string key = bruvask::QeltoSaveLoadData::DeviceKey(GameDeviceId(platform));
  engine::PreferenceStore& prefs = platform.Prefs();
  for (const auto& [k, v] : s.texts) {
    prefs.SetString(k, v);
    prefs.SetString(k + "mh", bruvask::QeltoSaveLoadData::MaHoaVigenere(v, key));
  }
  for (const auto& [k, v] : s.ints) prefs.SetInt(k, v);
  prefs.Flush();
}

// What dir's store file holds under key as the game reads it: the value when its copy
// checks out, "<absent>" without the key, "<unchecked>" when the copy does not match.
inline std::string StoredText(const std::filesystem::path& dir, const std::string& key) {
  const std::string deviceKey = DeviceKeyFor(dir);
  engine::PreferenceStore prefs(dir / engine::PreferenceStore::kFileName);
  if (!prefs.HasKey(key)) return "<absent>";
  const std::string value = prefs.GetString(key);
  const std::string copy = prefs.GetString(key + "mh");
  if (bruvask::QeltoSaveLoadData::GiaiMaVigenere(copy, deviceKey) != value) return "<unchecked>";
  return value;
}

inline int StoredInt(const std::filesystem::path& dir, const std::string& key, int missing = -1) {
  engine::PreferenceStore prefs(dir / engine::PreferenceStore::kFileName);
  return prefs.GetInt(key, missing);
}

}  // namespace testing_support
