// A fresh game state on a temporary data folder, with helpers to act as a restart
// (new process, same folder), to store values the way the game does and to pin the
// calendar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "game/state/game_settings.h"
#include "game/state/local_clock.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "tests/support/temp_dir.h"

namespace bruvask_test {

using namespace bruvask;

class StateTest : public ::testing::Test {
 protected:
  static constexpr LocalDateTime kToday{2026, 3, 7, 10, 30, 15};

  void SetUp() override {
    LocalClock::SetForTesting(kToday);
    Restart();
  }
  void TearDown() override {
    platform_.reset();
    LocalClock::SetForTesting(std::nullopt);
    Modules::RestoreInitialValues();
    QeltoSaveLoadData::khoaBiMat = std::string(settings::kInitialCipherKey);
  }

  // What a new start of the program sees: initial values, the store read from disk.
  void Restart() {
    platform_.reset();
    Modules::RestoreInitialValues();
    QeltoSaveLoadData::khoaBiMat = std::string(settings::kInitialCipherKey);
    platform_ = std::make_unique<engine::HeadlessPlatform>(dir_.Path());
    platform_->OverrideDeviceId(deviceId_);
    platform_->OverrideSystemLanguage(systemLanguage_);
  }
  void StartGame() {
    Restart();
    Modules::LoadDataSave();
  }

  // Writes a checked value as this device's game would.
  void Store(std::string_view key, std::string_view value) {
    std::string previous = QeltoSaveLoadData::khoaBiMat;
    QeltoSaveLoadData::khoaBiMat = QeltoSaveLoadData::DeviceKey(deviceId_);
    QeltoSaveLoadData::SaveData(key, value, true);
    QeltoSaveLoadData::khoaBiMat = previous;
  }
  engine::PreferenceStore& Prefs() { return platform_->Prefs(); }
  std::string Raw(std::string_view key) { return Prefs().GetString(key, "<absent>"); }

  testing_support::TempDir dir_;
  std::string deviceId_ = "k3Xq9be2mz0a71tlw4ud";
  engine::SystemLanguage systemLanguage_ = engine::SystemLanguage::English;
  std::unique_ptr<engine::HeadlessPlatform> platform_;
};

}  // namespace bruvask_test
