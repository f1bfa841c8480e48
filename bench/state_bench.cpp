// Start-up costs of the game state: the start-up load on a store a player has used
// for a while, a saver (write, encipher, atomic flush), and loading the text table.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/content_root.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "game/text/qelto_localization.h"
#include "tests/support/temp_dir.h"

namespace {

using bruvask::Modules;

// A store with every saved key, on the second start of the day (nothing to write).
void BM_LoadDataSave(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  testing_support::TempDir dir;
  engine::HeadlessPlatform platform(dir.Path());
  platform.OverrideSystemLanguage(engine::SystemLanguage::English);
  Modules::LoadDataSave();
  Modules::totalCoin = 123456;
  Modules::listHeroUnlock = {"001", "002", "003", "004"};
  Modules::SaveCoin();
  Modules::SaveListHeroUnlock();
  Modules::SaveSettingValue();
  Modules::LoadDataSave();
  for (auto _ : state) {
    Modules::LoadDataSave();
    benchmark::DoNotOptimize(Modules::totalCoin);
  }
  Modules::RestoreInitialValues();
}
BENCHMARK(BM_LoadDataSave)->Unit(benchmark::kMicrosecond);

// One banked change: the saver writes the value and its copy and flushes to disk.
void BM_SaveCoin(benchmark::State& state) {
  testing_support::TempDir dir;
  engine::HeadlessPlatform platform(dir.Path());
  Modules::LoadDataSave();
  for (auto _ : state) {
    ++Modules::totalCoin;
    Modules::SaveCoin();
  }
  Modules::RestoreInitialValues();
}
BENCHMARK(BM_SaveCoin)->Unit(benchmark::kMicrosecond);

void BM_LoadTextTable(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const std::filesystem::path file =
      content::ContentRoot() / bruvask::QeltoLocalization::kTableFile;
  for (auto _ : state) bruvask::QeltoLocalization::LoadTable(file);
}
BENCHMARK(BM_LoadTextTable)->Unit(benchmark::kMillisecond);

}  // namespace
