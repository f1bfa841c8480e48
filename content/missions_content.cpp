// The mission item kinds, the letters and the bonus icons, made from primitives and
// painted icons, and the offer list read from data.
#include "content/missions_content.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "content/content_root.h"
#include "content/json_checks.h"
#include "content/screens/screen_ui.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "game/meta/mission_data.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Painter;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// --- The offer list -----------------------------------------------------------------

using Where = JsonWhere<OfferListError>;

// Turns the parsed file into offers, or throws at the first problem; a partly read list is never
// returned. Each entry gets its own Where, so a failure names the place, such as missions[3].
bruvask::OfferList ReadOffers(const nlohmann::json& j, const std::string& file) {
  const Where top{file, "file"};
  static const char* const kTop[] = {"missions", "challenges"};
  RejectUnknownKeys(top, j, kTop);
  bruvask::OfferList list;
  // The order of the tests matters: j is const, and indexing a const JSON object with a missing
  // key is undefined, so contains has to come first. An empty list is refused too, so both lists
  // hold at least one offer afterwards.
  for (const char* key : kTop)
    if (!j.contains(key) || !j[key].is_array() || j[key].empty()) top.Fail(Quoted(key) + " must be a list of offers");
  // Loose bounds: enough to catch a lost digit, not to judge the game's balance.
  for (size_t i = 0; i < j["missions"].size(); ++i) {
    const Where at{file, "missions[" + std::to_string(i) + "]"};
    const nlohmann::json& m = j["missions"][i];
    static const char* const kKeys[] = {"item", "count", "bonus", "amount"};
    RejectUnknownKeys(at, m, kKeys);
    // Together with the check for unknown keys this means an entry has exactly these four keys;
    // none is optional and none gets a default.
    for (const char* k : kKeys)
      if (!m.contains(k)) at.Fail("has no " + Quoted(k));
    bruvask::MissionOffer o;
    // The item is a position in Modules::listMissions, so 0 to 3 here. A new kind needs a row in
    // BuildMissionContent and a higher kMissionItemKinds together.
    o.itemKind = CheckedWhole(at, "item", m["item"], 0, kMissionItemKinds - 1);
    o.count = CheckedWhole(at, "count", m["count"], 1, 50);
    o.bonusKind = CheckedWhole(at, "bonus", m["bonus"], 0, bruvask::kBonusKinds - 1);
    o.bonusAmount = CheckedWhole(at, "amount", m["amount"], 1, 100000);
    list.missions.push_back(o);
  }
  const auto& languages = bruvask::QeltoLocalization::listLangShort;
  for (size_t i = 0; i < j["challenges"].size(); ++i) {
    const Where at{file, "challenges[" + std::to_string(i) + "]"};
    const nlohmann::json& c = j["challenges"][i];
    static const char* const kKeys[] = {"words", "bonus", "lowest", "highest"};
    RejectUnknownKeys(at, c, kKeys);
    for (const char* k : kKeys)
      if (!c.contains(k)) at.Fail("has no " + Quoted(k));
    if (!c["words"].is_object() || !c["words"].contains("EN")) at.Fail("\"words\" must name at least the EN word");
    bruvask::ChallengeOffer o;
    // One slot per language, in the order of listLangShort. A language the file leaves out keeps
    // an empty string, which marks it as having no word of its own.
    o.words.assign(languages.size(), std::string());
    for (const auto& item : c["words"].items()) {
      // Finds the slot by comparing codes in turn; running off the end means the code is not in
      // the game's list, and a misspelt language fails instead of being dropped.
      size_t lang = 0;
      while (lang < languages.size() && languages[lang] != item.key()) ++lang;
      if (lang == languages.size()) at.Fail("\"words\" names no language " + Quoted(item.key()));
      if (!item.value().is_string()) at.Fail("the " + item.key() + " word must be a text");
      const std::string word = item.value().get<std::string>();
      // size() counts bytes, which equals letters only because the loop below admits nothing but A
      // to Z. An accented capital takes two bytes in UTF-8 and is refused there.
      if (word.size() < 2 || word.size() > 8) at.Fail("the " + item.key() + " word must have 2 to 8 letters");
      // strchr also finds the terminating zero of kLetters, so a zero character inside the word,
      // which JSON can write as an escape, needs its own test. Each letter that passes has a model
      // from LetterModel.
      for (char ch : word)
        if (!std::strchr(kLetters, ch) || ch == '\0')
          at.Fail("the " + item.key() + " word \"" + word + "\" may hold only the capitals A to Z");
      o.words[lang] = word;
    }
    // English first: the word every language falls back to.
    if (!languages.empty() && languages[0] != "EN") at.Fail("the language list does not start with EN");
    o.bonusKind = CheckedWhole(at, "bonus", c["bonus"], 0, bruvask::kBonusKinds - 1);
    o.bonusLowest = CheckedWhole(at, "lowest", c["lowest"], 1, 100000);
    // The lower bound is the value just read, so lowest must be read first. Equal values pass and
    // give a fixed amount; lowest 500 with highest 400 fails with "must be 500..100000".
    o.bonusHighest = CheckedWhole(at, "highest", c["highest"], o.bonusLowest, 100000);
    list.challenges.push_back(std::move(o));
  }
  return list;
}

// --- Models -------------------------------------------------------------------------

struct Kit {
  // The three shapes measure 1 unit across in each direction, so the scale given to Piece is
  // directly the size of the part in units.
  std::shared_ptr<engine::Mesh> box = engine::meshes::Box({1, 1, 1});
  std::shared_ptr<engine::Mesh> cylinder = engine::meshes::Cylinder(0.5f, 1, 18);
  std::shared_ptr<engine::Mesh> sphere = engine::meshes::Sphere(0.5f, 14, 10);
  std::shared_ptr<engine::Material> lit = engine::MakeMaterial("MissionLit", Color::White());
  std::shared_ptr<engine::Material> glow =
      engine::MakeMaterial("MissionGlow", Color::White(), engine::ShaderKind::Unlit);
};

// Built on the first call and kept until the program ends, so the models share one set of meshes
// and two materials.
Kit& K() {
  static Kit kit;
  return kit;
}

// The colour is set on the renderer and not on the material, which is shared and stays white. The
// new object is returned so that a caller can adjust it further, as the soda's straw does.
GameObject* Piece(World& w, GameObject* parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh, Vec3 pos,
                  Vec3 scale, unsigned hex, bool glow = false) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  auto* r = g->AddComponent<engine::MeshRenderer>(mesh, glow ? K().glow : K().lit);
  r->color = Color::Hex(hex);
  return g;
}

// Ten points, 36 degrees apart, going round from the top with y up; even ones lie on the outer
// radius and odd ones on the inner. With 0.8 and 0.36 the first is (0, 0.8) and the second about
// (-0.21, 0.29).
std::vector<Vec2> StarOutline(float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

// Samples a heart curve at 32 points, y up. Dividing by 17 puts the lower tip exactly at -size:
// halfway round, y is -13 - 5 + 2 - 1 = -17. The notch at the top, where t is 0, lies at 5/17 of
// size, and the sides reach 16/17 of it.
std::vector<Vec2> HeartOutline(float size) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 32; ++i) {
    const float t = static_cast<float>(i) / 32 * 2 * 3.14159265f;
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    pts.push_back({x / 17 * size, y / 17 * size});
  }
  return pts;
}

// The four kinds: a gold star, a red soda can, a blue cap and a pink heart. Each is
// bigger and brighter than the stock items, so a mission item reads at a glance.
GameObject* StarModel(World& w) {
  GameObject* t = w.CreateTemplate("MissionStar");
  static const auto star = engine::meshes::Extrude(StarOutline(0.8f, 0.36f), 0.26f);
  Piece(w, t, "Star", star, {}, {1, 1, 1}, 0xFFC400);
  // Deeper than the star, 0.3 against 0.26, so the bright core can stand out of its face instead
  // of being buried in it. The heart's shine does the same.
  static const auto core = engine::meshes::Extrude(StarOutline(0.42f, 0.19f), 0.3f);
  Piece(w, t, "Core", core, {}, {1, 1, 1}, 0xFFF59D, true);
  return t;
}

GameObject* SodaModel(World& w) {
  GameObject* t = w.CreateTemplate("MissionSoda");
  Piece(w, t, "Can", K().cylinder, {}, {0.6f, 1.1f, 0.6f}, 0xE53935);
  // Slightly wider than the can, 0.62 against 0.6, or the two surfaces would coincide. The lid's
  // centre at 0.58 likewise rests it on the can's top at 0.55.
  Piece(w, t, "Band", K().cylinder, {0, 0.05f, 0}, {0.62f, 0.3f, 0.62f}, 0xFFFFFF);
  Piece(w, t, "Lid", K().cylinder, {0, 0.58f, 0}, {0.5f, 0.06f, 0.5f}, 0xCFD8DC);
  Piece(w, t, "Straw", K().box, {0.1f, 0.85f, 0}, {0.07f, 0.55f, 0.07f}, 0xFFEB3B)->SetLocalEulerAngles({0, 0, -15});
  return t;
}

GameObject* CapModel(World& w) {
  GameObject* t = w.CreateTemplate("MissionCap");
  Piece(w, t, "Crown", K().sphere, {0, 0, 0}, {0.95f, 0.7f, 0.95f}, 0x1E88E5);
  Piece(w, t, "Brim", K().box, {0, -0.18f, -0.55f}, {0.8f, 0.07f, 0.5f}, 0x0D47A1);
  Piece(w, t, "Button", K().sphere, {0, 0.34f, 0}, {0.16f, 0.12f, 0.16f}, 0xFFFFFF);
  Piece(w, t, "Rim", K().cylinder, {0, -0.2f, 0}, {0.96f, 0.06f, 0.96f}, 0xFFFFFF);
  return t;
}

GameObject* HeartModel(World& w) {
  GameObject* t = w.CreateTemplate("MissionHeart");
  static const auto heart = engine::meshes::Extrude(HeartOutline(0.75f), 0.3f);
  Piece(w, t, "Heart", heart, {}, {1, 1, 1}, 0xEC407A);
  static const auto shine = engine::meshes::Extrude(HeartOutline(0.3f), 0.34f);
  Piece(w, t, "Shine", shine, {-0.25f, 0.2f, 0}, {1, 1, 1}, 0xF8BBD0, true);
  return t;
}

// Letters on a 5 by 7 grid, '#' filled: blocky capitals that read from afar.
const char* const kGlyphs[26] = {
    ".###.#...##...######...##...##...#",  "####.#...##...#####.#...##...#####.", ".###.#...##....#....#....#...#.###.",
    "####.#...##...##...##...##...#####.", "######....#....####.#....#....#####", "######....#....####.#....#....#....",
    ".###.#...##....#.####...##...#.###.", "#...##...##...#######...##...##...#", ".###...#....#....#....#....#...###.",
    "..###...#....#....#.#..#.#..#..##..", "#...##..#.#.#..##...#.#..#..#.#...#", "#....#....#....#....#....#....#####",
    "#...###.###.#.##.#.##...##...##...#", "#...###..##.#.##..###...##...##...#", ".###.#...##...##...##...##...#.###.",
    "####.#...##...#####.#....#....#....", ".###.#...##...##...##.#.##..#..##.#", "####.#...##...#####.#.#..#..#.#...#",
    ".#####....#.....###.....#....#####.", "#####..#....#....#....#....#....#..", "#...##...##...##...##...##...#.###.",
    "#...##...##...##...##...#.#.#...#..", "#...##...##...##.#.##.#.##.#.#.#.#.", "#...##...#.#.#...#...#.#.#...##...#",
    "#...##...#.#.#...#....#....#....#..", "#####....#...#...#...#...#....#####",
};

// The letter must be a capital A to Z, as it indexes kGlyphs directly with no check.
// BuildMissionContent passes only the characters of kLetters.
GameObject* LetterModel(World& w, char letter) {
  GameObject* t = w.CreateTemplate(std::string("Letter") + letter);
  const char* g = kGlyphs[letter - 'A'];
  // The side of one grid cell: the letter comes out 1.7 wide and 2.38 high, and the tile adds a
  // margin of 0.18 on each side.
  constexpr float px = 0.34f;
  // A dark tile behind the glowing letter, so it reads against sky and road alike.
  Piece(w, t, "Tile", K().box, {0, 0, 0.09f}, {5 * px + 0.36f, 7 * px + 0.36f, 0.12f}, 0x00284A);
  for (int row = 0; row < 7; ++row) {
    // One box per run of filled cells along a row.
    for (int col = 0; col < 5;) {
      if (g[row * 5 + col] != '#') {
        ++col;
        continue;
      }
      // end stops one past the last filled cell, so the box covers columns col to end - 1. The top
      // row of A, ".###.", gives col 1 and end 4: one box 3 cells wide, centred on (2.5 - 2.5) =
      // 0.
      int end = col;
      while (end < 5 && g[row * 5 + end] == '#') ++end;
      const float cx = (static_cast<float>(col + end) / 2 - 2.5f) * px;
      // Row 0 is the top of the glyph and y points up, so rows run from +1.02 down to -1.02 with
      // row 3 at the centre.
      const float cy = (3 - static_cast<float>(row)) * px;
      Piece(w, t, "Cell", K().box, {cx, cy, -0.02f}, {static_cast<float>(end - col) * px, px, 0.2f}, 0xFFEB04, true);
      col = end;
    }
  }
  return t;
}

// --- Icons --------------------------------------------------------------------------

void DrawStar(Painter& p) {
  std::vector<Vec2> pts;
  // The outline has y up while the icon is painted with y down, hence the minus. The top point
  // lands at (32, 33 - 29) = (32, 4). The smaller, lighter star painted afterwards leaves the
  // darker one showing as a rim.
  for (const Vec2& v : StarOutline(29, 13)) pts.push_back({32 + v.x, 33 - v.y});
  p.FillPolygon(pts, Color::Hex(0xE6A800));
  pts.clear();
  for (const Vec2& v : StarOutline(24, 11)) pts.push_back({32 + v.x, 33 - v.y});
  p.FillPolygon(pts, Color::Hex(0xFFD54F));
}
void DrawSoda(Painter& p) {
  p.FillRoundedRect({18, 10, 28, 48}, 7, Color::Hex(0xE53935));
  p.FillRoundedRect({18, 26, 28, 12}, 0, Color::White());
  p.FillRoundedRect({21, 6, 22, 6}, 2, Color::Hex(0xCFD8DC));
  p.StrokeLine({36, 8}, {42, 0}, 3, Color::Hex(0xFFEB3B));
}
void DrawCap(Painter& p) {
  std::vector<Vec2> dome;
  // Seventeen points over half a circle, from (52, 38) across the top at (30, 14) to (8, 38). The
  // polygon closes along a flat bottom edge, which the brim painted next covers.
  for (int i = 0; i <= 16; ++i) {
    const float a = 3.14159265f * static_cast<float>(i) / 16;
    dome.push_back({30 + 22 * std::cos(a), 38 - 24 * std::sin(a)});
  }
  p.FillPolygon(dome, Color::Hex(0x1E88E5));
  p.FillRoundedRect({8, 36, 52, 8}, 4, Color::Hex(0x0D47A1));
  p.FillRoundedRect({34, 40, 26, 7}, 3, Color::Hex(0x0D47A1));
  p.FillCircle({30, 14}, 3, Color::White());
}
void DrawHeart(Painter& p) {
  std::vector<Vec2> pts;
  for (const Vec2& v : HeartOutline(27)) pts.push_back({32 + v.x, 32 - v.y});
  p.FillPolygon(pts, Color::Hex(0xEC407A));
  p.FillCircle({22, 24}, 5, Color::Hex(0xF8BBD0));
}
void DrawRocket(Painter& p) {
  p.FillPolygon({{32, 4}, {44, 20}, {44, 44}, {20, 44}, {20, 20}}, Color::Hex(0xE53935));
  p.FillCircle({32, 24}, 6, Color::White());
  p.FillPolygon({{20, 34}, {10, 50}, {20, 46}}, Color::Hex(0xB71C1C));
  p.FillPolygon({{44, 34}, {54, 50}, {44, 46}}, Color::Hex(0xB71C1C));
  p.FillPolygon({{24, 46}, {40, 46}, {32, 62}}, Color::Hex(0xFFB300));
}
void DrawBooster(Painter& p) {
  p.FillCircle({32, 32}, 29, Color::Hex(0x5E35B1));
  p.FillCircle({32, 32}, 24, Color::Hex(0x7E57C2));
  // "x2" in strokes: a cross and a two.
  p.StrokeLine({14, 24}, {28, 40}, 4, Color::White());
  p.StrokeLine({28, 24}, {14, 40}, 4, Color::White());
  p.StrokeLine({34, 26}, {40, 21}, 4, Color::White());
  p.StrokeLine({40, 21}, {48, 25}, 4, Color::White());
  p.StrokeLine({48, 25}, {34, 41}, 4, Color::White());
  p.StrokeLine({34, 41}, {50, 41}, 4, Color::White());
}

}  // namespace

// Reads the file anew on each call and accepts comments in it; the caching is in MissionOffers.
bruvask::OfferList LoadOfferList(const std::filesystem::path& file) {
  return ReadOffers(ReadJsonFile<OfferListError>(file, true), file.string());
}

const bruvask::OfferList& MissionOffers() {
  static std::filesystem::path root;
  static bruvask::OfferList list;
  static bool loaded = false;
  // The folder is remembered only after a successful load, so a file that throws leaves the old
  // list in place and the next call tries again. The returned reference is to the one static list,
  // whose contents change when a call follows a change of folder.
  if (!loaded || root != ContentRoot()) {
    list = LoadOfferList(ContentRoot() / "missions" / "offers.json");
    root = ContentRoot();
    loaded = true;
  }
  return list;
}

void BuildMissionContent(World& w) {
  using bruvask::Modules;
  using screens::IconSprite;
  // The row order is the item number used in the offer file: 0 star, 1 soda, 2 cap, 3 heart.
  // Reordering rows changes what existing offers ask for.
  Modules::listMissions = {{IconSprite("IconMissionStar", DrawStar), StarModel(w)},
                           {IconSprite("IconMissionSoda", DrawSoda), SodaModel(w)},
                           {IconSprite("IconMissionCap", DrawCap), CapModel(w)},
                           {IconSprite("IconMissionHeart", DrawHeart), HeartModel(w)}};
  // The letters are appended one at a time, so without this a second build would leave 52 entries,
  // the first 26 from the earlier build. The other two lists are assigned whole.
  Modules::listChallenge.clear();
  for (const char* c = kLetters; *c; ++c) Modules::listChallenge.push_back({std::string(1, *c), LetterModel(w, *c)});
  Modules::listIconBonus = {IconSprite("IconBonusCoin", screens::DrawCoin),
                            IconSprite("IconBonusKey", screens::DrawKey),
                            IconSprite("IconBonusBoard", screens::DrawBoard),
                            IconSprite("IconBonusHeadStart", DrawRocket), IconSprite("IconBonusBooster", DrawBooster)};
  bruvask::DailyOffers::SetList(MissionOffers());
}

}  // namespace content
