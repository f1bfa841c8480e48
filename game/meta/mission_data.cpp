// Reading the stored mission and challenge texts.
#include "game/meta/mission_data.h"

namespace bruvask {

namespace {

// Empty pieces are kept: "a;;b" gives three pieces and an empty text gives one empty piece. The
// pieces are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Plain decimal digits only, small enough for an int: the game writes nothing else.
std::optional<int> Number(std::string_view s) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow. A sign or a space fails as well, so a number read here is zero or more.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Lets a parser report and return in one statement; a null problem suits callers that just ask
// whether the text reads.
template <typename T>
std::optional<T> Fail(std::string* problem, std::string why) {
  if (problem) *problem = std::move(why);
  return std::nullopt;
}

}  // namespace

std::vector<std::string> SplitLetters(std::string_view word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    const auto lead = static_cast<unsigned char>(word[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 fits no pattern and stands alone.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + n > word.size()) n = 1;
    // A bad continuation byte sets n to 1, which also ends this loop; the lead is then taken alone
    // and the following byte is tried as a new lead.
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(word[i + k]) & 0xC0) != 0x80) n = 1;
    out.emplace_back(word.substr(i, n));
    i += n;
  }
  return out;
}

std::optional<MissionData> ParseMissionData(std::string_view data, std::size_t itemKinds, std::string* problem) {
  const std::vector<std::string_view> p = Split(data, ';');
  // Pieces after the sixth are ignored, not refused.
  if (p.size() < 6) return Fail<MissionData>(problem, "has " + std::to_string(p.size()) + " pieces, not 6");
  const auto kind = Number(p[2]), count = Number(p[3]), bonus = Number(p[4]), amount = Number(p[5]);
  if (!kind || !count || !bonus || !amount) return Fail<MissionData>(problem, "holds a piece that is not a number");
  if (static_cast<std::size_t>(*kind) >= itemKinds)
    return Fail<MissionData>(problem, "names item kind " + std::to_string(*kind) + " of " + std::to_string(itemKinds));
  // A count of none could never be reached.
  if (*count < 1) return Fail<MissionData>(problem, "asks for no items");
  if (*bonus >= kBonusKinds) return Fail<MissionData>(problem, "names bonus kind " + std::to_string(*bonus));
  return MissionData{*kind, *count, *bonus, *amount};
}

std::optional<ChallengeData> ParseChallengeData(std::string_view data, std::string* problem) {
  const std::vector<std::string_view> p = Split(data, ';');
  if (p.size() < 5) return Fail<ChallengeData>(problem, "has " + std::to_string(p.size()) + " pieces, not 5");
  ChallengeData c;
  c.letters = SplitLetters(p[2]);
  if (c.letters.empty()) return Fail<ChallengeData>(problem, "has a word with no letters");
  const auto bonus = Number(p[3]);
  if (!bonus || *bonus >= kBonusKinds) return Fail<ChallengeData>(problem, "names no bonus kind we pay");
  // "2,4" gives a low of 2 and a high of 4, and equal ends such as "3,3" pass. With one part or
  // three, both ends stay empty and the text is refused.
  const std::vector<std::string_view> range = Split(p[4], ',');
  const auto low = range.size() == 2 ? Number(range[0]) : std::nullopt;
  const auto high = range.size() == 2 ? Number(range[1]) : std::nullopt;
  if (!low || !high || *high < *low) return Fail<ChallengeData>(problem, "has no bonus range \"lowest,highest\"");
  c.bonusKind = *bonus;
  c.bonusLowest = *low;
  c.bonusHighest = *high;
  return c;
}

}  // namespace bruvask
