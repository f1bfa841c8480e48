// Checks the content's JSON files share as they read them: every failure throws the
// loader's own error with the file, the entry and the problem, in the same words for
// the route data and the tuning.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace content {

// Where a reader stands: the file and the entry, so a failure names them.
template <typename Error>
struct JsonWhere {
  std::string file;
  std::string entry;
  [[noreturn]] void Fail(const std::string& problem) const { throw Error(file + ": " + entry + ": " + problem); }
};

inline std::string Shown(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

inline std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// The bounds a number keeps: loose, only wide enough to catch a slip in the file (a
// lost digit, a sign, a value in the wrong unit) before it reaches the game.
struct Range {
  double min, max;
};

// A number in [r.min, r.max]; text, true/false, infinities and numbers outside fail.
template <typename Where>
double CheckedNumber(const Where& w, const std::string& key, const nlohmann::json& v, Range r) {
  if (!v.is_number()) w.Fail(Quoted(key) + " has the wrong type: expected a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < r.min || d > r.max)
    w.Fail(Quoted(key) + " is " + Shown(d) + ", must be " + Shown(r.min) + ".." + Shown(r.max));
  return d;
}

// A whole number in [min, max]: 1.7 is no lane, true no count, 1e20 no int.
template <typename Where>
int CheckedWhole(const Where& w, const std::string& key, const nlohmann::json& v, int min, int max) {
  if (!v.is_number()) w.Fail(Quoted(key) + " has the wrong type: expected a whole number");
  if (!v.is_number_integer()) w.Fail(Quoted(key) + " is " + Shown(v.get<double>()) + ", must be a whole number");
  // A number written without a sign reads as unsigned, 0 too: both bounds hold for it.
  bool inRange = false;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    inRange = max >= 0 && u <= static_cast<uint64_t>(max) && (min <= 0 || u >= static_cast<uint64_t>(min));
  } else {
    inRange = v.get<int64_t>() >= min && v.get<int64_t>() <= max;
  }
  if (!inRange)
    w.Fail(Quoted(key) + " is " + v.dump() + ", must be " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<int>(v.get<int64_t>());
}

// An object holding no key but the given ones.
template <typename Where, typename Keys>
void RejectUnknownKeys(const Where& w, const nlohmann::json& j, const Keys& keys) {
  if (!j.is_object()) w.Fail("expected an object");
  for (const auto& item : j.items()) {
    bool known = false;
    for (const auto& k : keys) known |= item.key() == k;
    if (!known) w.Fail("unknown key " + Quoted(item.key()));
  }
}

// A whole file as JSON. Not only syntax fails here: a number too big for a double does.
template <typename Error>
nlohmann::json ReadJsonFile(const std::filesystem::path& path, bool comments) {
  const JsonWhere<Error> at{path.string(), "file"};
  std::ifstream in(path);
  if (!in) at.Fail("cannot be read");
  try {
    return nlohmann::json::parse(in, nullptr, true, comments);
  } catch (const nlohmann::json::exception& e) {
    at.Fail(e.what());
  }
}

}  // namespace content
