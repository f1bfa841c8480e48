// The day's offers: the date picks an entry of each list.
#include "game/meta/daily_offers.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "game/meta/mission_data.h"
#include "game/state/modules.h"

namespace bruvask {

namespace {

OfferList& Stored() {
  static OfferList list;
  return list;
}

// "20261224": the day in the order that reads and sorts.
std::string DayStamp(const LocalDateTime& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
  return buf;
}

// A well-mixed number from the date and a salt per list, so neighbouring days (and
// the two lists on one day) do not walk their lists in step.
uint64_t DaySeed(const LocalDateTime& d, uint64_t salt) {
  uint64_t z = static_cast<uint64_t>(d.year) * 10000u + static_cast<uint64_t>(d.month) * 100u +
               static_cast<uint64_t>(d.day) + salt * 0x9E3779B97F4A7C15ull;
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A letter we can lay on the route: one of the content's letter models.
bool HasModel(const std::string& letter) {
  for (const ListChallengeClass& c : Modules::listChallenge)
    if (c.value == letter) return true;
  return false;
}

bool EveryLetterHasAModel(const std::string& word) {
  const std::vector<std::string> letters = SplitLetters(word);
  if (letters.empty()) return false;
  for (const std::string& l : letters)
    if (!HasModel(l)) return false;
  return true;
}

// The day and the entry: an offer is the same one whatever language its word came in.
std::string_view OfferKey(std::string_view data) {
  const size_t first = data.find(';');
  const size_t second = first == std::string_view::npos ? first : data.find(';', first + 1);
  return second == std::string_view::npos ? std::string_view() : data.substr(0, second);
}

bool SameOffer(std::string_view a, std::string_view b) { return !OfferKey(a).empty() && OfferKey(a) == OfferKey(b); }

}  // namespace

void DailyOffers::SetList(OfferList list) { Stored() = std::move(list); }
const OfferList& DailyOffers::List() { return Stored(); }

std::string DailyOffers::MissionFor(const LocalDateTime& day) {
  const auto& list = Stored().missions;
  if (list.empty()) return {};
  const size_t i = static_cast<size_t>(DaySeed(day, 1) % list.size());
  const MissionOffer& o = list[i];
  return DayStamp(day) + ";" + std::to_string(i) + ";" + std::to_string(o.itemKind) + ";" + std::to_string(o.count) +
         ";" + std::to_string(o.bonusKind) + ";" + std::to_string(o.bonusAmount);
}

std::string DailyOffers::ChallengeFor(const LocalDateTime& day, int language) {
  const auto& list = Stored().challenges;
  if (list.empty()) return {};
  const size_t i = static_cast<size_t>(DaySeed(day, 2) % list.size());
  const ChallengeOffer& o = list[i];
  if (o.words.empty()) return {};
  const size_t lang = language < 0 ? 0 : static_cast<size_t>(language);
  const std::string& word = lang < o.words.size() && EveryLetterHasAModel(o.words[lang]) ? o.words[lang] : o.words[0];
  return DayStamp(day) + ";" + std::to_string(i) + ";" + word + ";" + std::to_string(o.bonusKind) + ";" +
         std::to_string(o.bonusLowest) + "," + std::to_string(o.bonusHighest);
}

void DailyOffers::Refresh(const LocalDateTime& now) {
  // The old data is the last one completed: today's, once done, waits for tomorrow.
  const std::string mission = MissionFor(now);
  Modules::dataMissionsNew = SameOffer(mission, Modules::dataMissionsOld) ? std::string() : mission;
  const std::string challenge = ChallengeFor(now, Modules::indexLanguage);
  Modules::dataChallengeNew = SameOffer(challenge, Modules::dataChallengeOld) ? std::string() : challenge;
}

}  // namespace bruvask
