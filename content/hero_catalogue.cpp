// Reading and checking the chooser's catalogue.
#include "content/hero_catalogue.h"

#include <set>

#include "content/content_root.h"
#include "content/json_checks.h"

namespace content {

namespace {

using nlohmann::json;
using Where = JsonWhere<TuningError>;

// More than a player could gather in years of runs is a slip of a digit.
constexpr int kMaxPrice = 10000000;
// The text table describes this many of each (its heroInfoHero and heroInfoHoverboard).
constexpr size_t kHeroNotes = 7, kBoardNotes = 10;

// Checks go entry by entry and stop at the first fault, so a returned list is never empty and
// holds no repeated code. The notes argument is a count: with 7, a note may run from 0 to 6.
std::vector<CatalogueEntry> ReadList(const std::string& file, const json& j, const char* key, size_t notes) {
  const Where list{file, key};
  if (!j.contains(key) || !j.at(key).is_array() || j.at(key).empty()) list.Fail("expected a list of entries");
  std::vector<CatalogueEntry> out;
  std::set<std::string> codes;
  for (size_t i = 0; i < j.at(key).size(); ++i) {
    const json& e = j.at(key)[i];
    // Names the entry by list and position counted from 0, so a fault in the third hero is
    // reported at heroes[2].
    const Where w{file, std::string(key) + "[" + std::to_string(i) + "]"};
    RejectUnknownKeys(w, e, std::vector<std::string>{"code", "price", "sale", "note"});
    for (const char* k : {"code", "price", "sale", "note"})
      if (!e.contains(k)) w.Fail(Quoted(k) + " is missing");
    CatalogueEntry c;
    if (!e.at("code").is_string() || e.at("code").get<std::string>().empty())
      w.Fail("\"code\" has the wrong type: expected a text");
    c.code = e.at("code").get<std::string>();
    // The owned codes are saved as one text split at ';'.
    if (c.code.find(';') != std::string::npos) w.Fail("\"code\" may not hold ';'");
    // The insert reports false when the code is already in the set. The set belongs to this one
    // call, so a hero and a board may both be "001".
    if (!codes.insert(c.code).second) w.Fail("\"code\" " + Quoted(c.code) + " is listed twice");
    c.price = CheckedWhole(w, "price", e.at("price"), 0, kMaxPrice);
    if (!e.at("sale").is_boolean()) w.Fail("\"sale\" has the wrong type: expected true or false");
    c.sale = e.at("sale").get<bool>();
    c.note = CheckedWhole(w, "note", e.at("note"), 0, static_cast<int>(notes) - 1);
    out.push_back(c);
  }
  return out;
}

}  // namespace

Catalogue LoadCatalogue(const std::filesystem::path& tuningDir) {
  const std::filesystem::path path = tuningDir / "catalogue.json";
  const json j = ReadJsonFile<TuningError>(path, /*comments=*/true);
  const std::string file = path.string();
  RejectUnknownKeys(Where{file, "file"}, j, std::vector<std::string>{"heroes", "boards"});
  Catalogue c;
  c.heroes = ReadList(file, j, "heroes", kHeroNotes);
  c.boards = ReadList(file, j, "boards", kBoardNotes);
  return c;
}

// The root is noted only after a load succeeds, so a load that throws leaves the old state and the
// next call tries again. A changed content root overwrites the same static object, so references
// handed out earlier then show the new catalogue.
const Catalogue& GameCatalogue() {
  static std::filesystem::path root;
  static Catalogue catalogue;
  static bool loaded = false;
  if (!loaded || root != ContentRoot()) {
    catalogue = LoadCatalogue(ContentRoot() / "tuning");
    root = ContentRoot();
    loaded = true;
  }
  return catalogue;
}

}  // namespace content
