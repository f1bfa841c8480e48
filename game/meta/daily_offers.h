// Where new missions and challenges come from: one offer of each a day, drawn from the
// content's offer list with the local date as the seed, so every start on one day
// offers the same and the next day offers something new. An offer the player has
// taken stays his until he completes or cancels it; one completed today is not
// offered again until tomorrow.
#pragma once

#include <string>
#include <vector>

#include "game/state/local_clock.h"

namespace bruvask {

struct MissionOffer {
  int itemKind = 0;
  int count = 1;
  int bonusKind = 0;
  int bonusAmount = 0;
};

struct ChallengeOffer {
  // The word by language index; an empty entry, or one with a letter we have no
  // model for, falls back to the first (English).
  std::vector<std::string> words;
  int bonusKind = 0;
  int bonusLowest = 0;
  int bonusHighest = 0;
};

struct OfferList {
  std::vector<MissionOffer> missions;
  std::vector<ChallengeOffer> challenges;
};

class DailyOffers {
 public:
  DailyOffers() = delete;

  // The content's list; until set there is nothing to offer.
  static void SetList(OfferList list);
  static const OfferList& List();

  // The day's offers in the stored format (empty with no list).
  static std::string MissionFor(const LocalDateTime& day);
  static std::string ChallengeFor(const LocalDateTime& day, int language);

  // Fills Modules::dataMissionsNew and dataChallengeNew for the day: empty where the
  // day's offer was already completed.
  static void Refresh(const LocalDateTime& now);
  static void Refresh() { Refresh(LocalClock::Now()); }
};

}  // namespace bruvask
