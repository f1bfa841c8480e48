// Parsing and checking the text table.
#include "game/text/text_table.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

namespace bruvask {

namespace {

using nlohmann::json;

// Builds "source: where: problem", for example "texts.json: title [JP]: empty text". It never
// returns, so callers carry on below it as if the check had passed.
[[noreturn]] void Fail(std::string_view source, std::string_view where, std::string_view problem) {
  std::string msg(source);
  msg += ": ";
  msg += where;
  msg += ": ";
  msg += problem;
  throw TextTableError(msg);
}

// The cast is needed because isxdigit is undefined for negative values, which bytes of UTF-8 text
// can be where char is signed.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A colour is a name of letters or #RRGGBB / #RRGGBBAA.
bool IsColourValue(std::string_view v) {
  if (v.empty()) return false;
  if (v[0] == '#') {
    // The '#' counts towards the size: 7 is six hex digits, 9 is eight.
    if (v.size() != 7 && v.size() != 9) return false;
    return std::all_of(v.begin() + 1, v.end(), IsHex);
  }
  return std::all_of(v.begin(), v.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// The sequence of colour tags ("green", "/", ...), or a problem.
struct Tags {
  std::vector<std::string> seq;
  std::string problem;
};

// Scans for colour tags, recording each in order and counting how many are open. It stops at the
// first problem, so seq is complete only when problem is empty.
Tags ReadTags(std::string_view t) {
  Tags out;
  int open = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '<') continue;
    std::string_view rest = t.substr(i);
    // Any other '<' is plain text. Anything starting with "</" or "<color" must be exactly a valid
    // colour tag.
    if (rest.rfind("</", 0) == 0 || rest.rfind("<color", 0) == 0) {
      size_t end = rest.find('>');
      if (end == std::string_view::npos) {
        out.problem = "a colour tag is not closed with '>'";
        return out;
      }
      std::string_view tag = rest.substr(0, end + 1);
      if (tag == "</color>") {
        // Checked at each closing tag, because a final count alone would accept "</color>" placed
        // before its "<color=red>".
        if (--open < 0) {
          out.problem = "</color> without an opening <color=...>";
          return out;
        }
        out.seq.emplace_back("/");
      } else if (tag.rfind("<color=", 0) == 0 && IsColourValue(tag.substr(7, tag.size() - 8))) {
        ++open;
        // Drops the 7 characters of "<color=" and the final '>': "<color=green>" has 13
        // characters, so substr(7, 5) gives "green".
        out.seq.emplace_back(tag.substr(7, tag.size() - 8));
      } else {
        out.problem = "broken colour tag " + std::string(tag);
        return out;
      }
      // Lands on the '>', and the loop's ++i steps past it.
      i += end;
    }
  }
  if (open != 0) out.problem = "<color=...> without its </color>";
  return out;
}

// Placeholder names used in t, or a problem.
struct Placeholders {
  std::multiset<std::string> names;
  std::string problem;
};

// Braces are reserved for placeholders: a stray one or an unknown name is a problem, and there is
// no escape for a literal brace.
Placeholders ReadPlaceholders(std::string_view t, const std::map<std::string, std::string>& known) {
  Placeholders out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '}') {
      out.problem = "'}' without '{'";
      return out;
    }
    if (t[i] != '{') continue;
    size_t end = t.find('}', i);
    if (end == std::string_view::npos) {
      out.problem = "'{' without '}'";
      return out;
    }
    std::string name(t.substr(i + 1, end - i - 1));
    if (!known.count(name)) {
      out.problem = "unknown placeholder {" + name + "}";
      return out;
    }
    // A multiset, so a placeholder used twice in the reference must be used twice in the
    // translation.
    out.names.insert(name);
    // Skips to the closing brace, which would otherwise be reported as a stray '}'.
    i = end;
  }
  return out;
}

// Both "1.5" and "1,5" give the runs "1" and "5". Only ASCII digits count, so a number written in
// another script's digits is not seen.
std::multiset<std::string> DigitRuns(std::string_view t) {
  std::multiset<std::string> runs;
  std::string run;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      run += c;
    } else if (!run.empty()) {
      runs.insert(run);
      run.clear();
    }
  }
  // A number that ends the text has no following character to store it in the loop.
  if (!run.empty()) runs.insert(run);
  return runs;
}

std::string Replace(std::string text, const std::map<std::string, std::string>& placeholders) {
  for (const auto& [name, value] : placeholders) {
    const std::string token = "{" + name + "}";
    // Resumes after the inserted value, so a value holding its own token cannot loop forever.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
      text.replace(at, token.size(), value);
  }
  return text;
}

// One row of a list: an object with a non-empty text for every language.
std::vector<std::string> ReadRow(const json& row, std::string_view source, const std::string& where,
                                 const TextTableShape& shape) {
  if (!row.is_object()) Fail(source, where, "expected an object of texts by language");
  for (const auto& [code, value] : row.items())
    if (std::find(shape.languages.begin(), shape.languages.end(), code) == shape.languages.end())
      Fail(source, where, "unknown language " + code);
  std::vector<std::string> raw;
  // Follows the shape's order, not the file's key order, so the index in the result is the
  // language index.
  for (const std::string& code : shape.languages) {
    auto it = row.find(code);
    if (it == row.end()) Fail(source, where, "missing language " + code);
    if (!it->is_string()) Fail(source, where + " [" + code + "]", "not a text");
    raw.push_back(it->get<std::string>());
  }
  // The first pass checks the reference against itself, so the later comparisons rest on a
  // reference known to be well formed.
  for (size_t i = 0; i < raw.size(); ++i) {
    std::string problem = CheckTranslation(raw[0], raw[i], shape.placeholders);
    if (!problem.empty()) Fail(source, where + " [" + shape.languages[i] + "]", problem);
  }
  // Done after the checks, which need the placeholders in place and must not count digits that a
  // value brings in.
  for (std::string& t : raw) t = Replace(std::move(t), shape.placeholders);
  return raw;
}

// Rejects a key given twice in one object: the second would silently win.
json ParseNoDuplicates(std::string_view text, std::string_view source) {
  // One key set per open object, innermost last, so "JP" may appear in every text but only once in
  // each.
  std::vector<std::set<std::string>> seen;
  std::string duplicate;
  auto cb = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) {
      seen.emplace_back();
    } else if (event == json::parse_event_t::object_end) {
      if (!seen.empty()) seen.pop_back();
    } else if (event == json::parse_event_t::key && !seen.empty()) {
      std::string k = parsed.get<std::string>();
      // Keeps the first repeated key and lets parsing go on, so a syntax error later in the file
      // is reported instead of it.
      if (!seen.back().insert(k).second && duplicate.empty()) duplicate = k;
    }
    // Returning false would make the parser discard the value.
    return true;
  };
  json j;
  try {
    j = json::parse(text.begin(), text.end(), cb);
  } catch (const json::exception& e) {
    // Not only syntax: a number too big for a double fails here too.
    Fail(source, "JSON", e.what());
  }
  if (!duplicate.empty()) Fail(source, duplicate, "given twice");
  return j;
}

}  // namespace

std::string CheckTranslation(std::string_view reference, std::string_view text,
                             const std::map<std::string, std::string>& placeholders) {
  if (text.empty()) return "empty text";
  Tags tags = ReadTags(text);
  if (!tags.problem.empty()) return tags.problem;
  Placeholders names = ReadPlaceholders(text, placeholders);
  if (!names.problem.empty()) return names.problem;
  // The reference stops here when checked with itself; identical translations skip the comparisons
  // too.
  if (reference == text) return {};
  // Order counts: red then green does not match green then red.
  if (tags.seq != ReadTags(reference).seq) return "colour tags differ from the reference text";
  if (names.names != ReadPlaceholders(reference, placeholders).names)
    return "placeholders differ from the reference text";
  if (std::count(text.begin(), text.end(), '\n') != std::count(reference.begin(), reference.end(), '\n'))
    return "line breaks differ from the reference text";
  // Every number of the reference must survive; a decimal comma for a point is fine,
  // since digit runs are compared, and a translation may add numbers of its own.
  std::multiset<std::string> have = DigitRuns(text);
  for (const std::string& run : DigitRuns(reference)) {
    auto it = have.find(run);
    if (it == have.end()) return "number " + run + " of the reference text is missing";
    // Each run is used up once, so a reference "2 x 2" needs two separate 2s in the translation.
    have.erase(it);
  }
  return {};
}

// Checks the header fields, reads every expected list, then looks for names nobody expects. The
// first problem throws, so a returned table is complete.
TextTable ParseTextTable(std::string_view text, std::string_view source, const TextTableShape& shape) {
  json j = ParseNoDuplicates(text, source);
  if (!j.is_object()) Fail(source, "top level", "expected an object");

  if (!j.contains("languages") || j["languages"] != json(shape.languages))
    Fail(source, "languages", "expected the codes " + json(shape.languages).dump() + " in this order");
  if (!j.contains("gameName") || j["gameName"] != shape.gameName)
    Fail(source, "gameName", "expected \"" + shape.gameName + "\"");

  TextTable table;
  // An absent section counts as empty, so the error names the first expected list as missing.
  const json& texts = j.contains("texts") ? j["texts"] : json::object();
  const json& nested = j.contains("nested") ? j["nested"] : json::object();
  if (!texts.is_object()) Fail(source, "texts", "expected an object of lists by name");
  if (!nested.is_object()) Fail(source, "nested", "expected an object of lists by name");

  for (const std::string& name : shape.texts) {
    auto it = texts.find(name);
    if (it == texts.end()) Fail(source, name, "missing");
    table.texts[name] = ReadRow(*it, source, name, shape);
  }
  for (const auto& [name, count] : shape.nested) {
    auto it = nested.find(name);
    if (it == nested.end()) Fail(source, name, "missing");
    if (!it->is_array() || it->size() != static_cast<size_t>(count))
      Fail(source, name, "expected a list of " + std::to_string(count) + " entries");
    auto& rows = table.nested[name];
    for (size_t i = 0; i < it->size(); ++i)
      rows.push_back(ReadRow((*it)[i], source, name + "[" + std::to_string(i) + "]", shape));
  }
  // The table now holds exactly the shape's names, so a key not in it is unknown, such as a
  // misspelt name.
  for (const auto& [name, v] : texts.items())
    if (!table.texts.count(name)) Fail(source, name, "not a text the game knows");
  for (const auto& [name, v] : nested.items())
    if (!table.nested.count(name)) Fail(source, name, "not a nested list the game knows");
  return table;
}

}  // namespace bruvask
