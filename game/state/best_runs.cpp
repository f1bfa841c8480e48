// The ten best runs on this device.
#include "game/state/best_runs.h"

#include <algorithm>
#include <charconv>

#include "engine/core/random.h"
#include "game/state/qelto_save_load_data.h"
#include "game/state/save_keys.h"

namespace bruvask {

namespace {

// A whole number in 0..hi taken from the front of text, which moves past it.
bool TakeNumber(std::string_view& text, int hi, int& out) {
  // from_chars stops at the first character that is no digit and reports a value beyond int as an
  // error. It does accept a leading minus, which the test for out < 0 turns away. On failure text
  // keeps its front, though out may already be overwritten.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr == text.data() || out < 0 || out > hi) return false;
  text.remove_prefix(static_cast<size_t>(ptr - text.data()));
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

void Sort(std::vector<BestRun>& runs) {
  // Equal scores: the earlier day first, as it was reached first.
  std::stable_sort(runs.begin(), runs.end(), [](const BestRun& a, const BestRun& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
  });
  // Cutting from the tail keeps the best only because the sort has just put the lowest scores
  // last.
  if (runs.size() > BestRuns::kKept) runs.resize(BestRuns::kKept);
}

}  // namespace

std::string BestRuns::Encode(const std::vector<BestRun>& runs) {
  std::string out;
  for (const BestRun& r : runs) {
    if (!out.empty()) out += ';';
    // Parts carry no padding: a score of 1200 on 9 March 2024 becomes "1200,2024.3.9".
    out += std::to_string(r.score) + "," + std::to_string(r.year) + "." + std::to_string(r.month) + "." +
           std::to_string(r.day);
  }
  return out;
}

std::vector<BestRun> BestRuns::Decode(std::string_view text) {
  std::vector<BestRun> runs;
  while (!text.empty()) {
    const size_t cut = text.find(';');
    // Without a ';' cut is npos, so substr takes all that is left and the next line ends the loop.
    // An empty piece, as between two ';', fails at its first number and is skipped.
    std::string_view piece = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    BestRun r;
    // Each step eats what it matched, so the order here is the format itself; piece.empty()
    // refuses trailing text.
    const bool ok = TakeNumber(piece, 2147483647, r.score) && TakeChar(piece, ',') && TakeNumber(piece, 9999, r.year) &&
                    TakeChar(piece, '.') && TakeNumber(piece, 12, r.month) && TakeChar(piece, '.') &&
                    TakeNumber(piece, 31, r.day) && piece.empty();
    if (ok && r.score > 0 && r.year >= 1 && r.month >= 1 && r.day >= 1) runs.push_back(r);
  }
  Sort(runs);
  return runs;
}

std::vector<BestRun> BestRuns::Load() { return Decode(QeltoSaveLoadData::LoadData(keys::kBestRuns, true)); }

void BestRuns::Record(float score, const LocalDateTime& when) {
  // 2147483520 is the largest float below 2^31. From there up the score is pinned to the int
  // maximum, so RoundToInt gets no value too large for an int.
  const int whole = score >= 2147483520.0f ? 2147483647 : engine::RoundToInt(score);
  if (whole <= 0) return;
  std::vector<BestRun> runs = Load();
  runs.push_back({whole, when.year, when.month, when.day});
  Sort(runs);
  QeltoSaveLoadData::SaveData(keys::kBestRuns, Encode(runs), true);
}

}  // namespace bruvask
