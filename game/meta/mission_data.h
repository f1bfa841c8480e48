// The stored texts of a mission and a challenge, read whole before anything uses them.
// Both are fields joined by ";" whose first two pieces are the game's own (the day an
// offer was made and its place in the offer list) and are never read back here.
//
//   mission:   date;offer;item kind;count;bonus kind;bonus amount     e.g. "20261224;3;2;10;0;500"
//   challenge: date;offer;word;bonus kind;lowest,highest bonus        e.g. "20261224;1;RUN;1;2,4"
//
// A text from an older build or an edited store may be anything, so a reader returns
// nothing (and says why) instead of a half-read value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruvask {

// Bonus kinds, shared by missions, challenges and the mystery box.
enum class TypeBonus { coins = 0, keys = 1, hoverboards = 2, headStarts = 3, scoreBoosters = 4 };
inline constexpr int kBonusKinds = 5;

struct MissionData {
  int itemKind = 0;  // index into Modules::listMissions
  int itemCount = 0;
  int bonusKind = 0;
  int bonusAmount = 0;
};

struct ChallengeData {
  std::vector<std::string> letters;  // one character each, in order
  int bonusKind = 0;
  int bonusLowest = 0;
  int bonusHighest = 0;  // the draw excludes it, unless it equals the lowest
};

// The mission in data, or nothing with the reason in *problem. itemKinds is the number
// of mission item kinds the content has.
std::optional<MissionData> ParseMissionData(std::string_view data, std::size_t itemKinds, std::string* problem);
std::optional<ChallengeData> ParseChallengeData(std::string_view data, std::string* problem);

// The characters of a UTF-8 word, one text each; a broken sequence counts as one byte.
std::vector<std::string> SplitLetters(std::string_view word);

}  // namespace bruvask
