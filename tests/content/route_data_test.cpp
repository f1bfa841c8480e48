// The route data: a good file loads whole, and each kind of bad file fails with
// its file name and entry; built segment models pass their own checks.
#include "content/route_data.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "content/route_builder.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_item_information.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/state/modules.h"
#include "tests/support/temp_dir.h"

namespace {

using bruvask::Modules;
using content::LoadRouteData;
using content::RouteDataError;
using nlohmann::json;

// The path hangs on the source directory given at compile time, not on the working directory.
// Tests that need a damaged file write a copy to a temporary directory, so the fixtures themselves
// are only read.
const std::filesystem::path kFixtures = std::filesystem::path(BRUVASK_SOURCE_DIR) / "tests/content/route_fixtures";

// A file that cannot be opened gives an empty stream, on which parse throws, so a missing fixture
// ends the test with an exception rather than with an empty document.
json Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Loads the untouched fixtures and checks both what is written in them and what the loader fills
// in. The failure cases below start from the same files, so this test failing first means the
// fixtures themselves no longer load.
TEST(RouteData, FixtureLoadsWithKindDefaultsAndOwnerPlaces) {
  const content::RouteData d = LoadRouteData(kFixtures);
  ASSERT_EQ(d.segments.size(), 3u);
  ASSERT_EQ(d.scenes.size(), 2u);
  // A scene may run the same template more than once, and the loader must keep the order and the
  // repeat.
  EXPECT_EQ(d.scenes[0].codes, (std::vector<std::string>{"T01", "T03", "T01"}));
  EXPECT_TRUE(d.scenes[1].bonus);
  const content::SegmentTemplate* t1 = d.Find("T01");
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->percentRan, 25);
  ASSERT_EQ(t1->barriers.size(), 2u);
  // This is an index into the segment's coinsInstead rows, so 0 names the first row and does not
  // mean that there is none. The table of bad files removes this very key to leave that row
  // without a user.
  EXPECT_EQ(t1->barriers[1].insteadCoins, 0);
  const content::BarrierPlacement& fence = t1->barriers[0];
  EXPECT_EQ(fence.percentShow, 60);
  ASSERT_EQ(fence.instead.size(), 1u);
  EXPECT_EQ(fence.instead[0].lane, 1);     // its own lane
  EXPECT_FLOAT_EQ(fence.instead[0].z, 2);  // the owner's place
  const content::BarrierPlacement& bus = d.Find("T02")->barriers[0];
  // The sign gives the direction: below zero the vehicle comes towards the hero. The test of the
  // shipped route picks out oncoming vehicles by the same sign.
  EXPECT_LT(bus.speedMove, 0);
  EXPECT_TRUE(bus.horn);
  EXPECT_EQ(bus.typeBarrier, bruvask::TypeBarrier::neverFall);
  EXPECT_FALSE(d.Find("T02")->supportMenu);
}

// A scene of more codes than the pool builds instances for.
const std::string kTooManyCodes = [] {
  // Builds a JSON array of 101 codes, one past the limit of 100, with no comma before the first.
  // T01 has a template, so the length is the one thing wrong with it. The string lives at
  // namespace scope because the table of cases keeps only its c_str() pointer, which must stay
  // valid while the cases run.
  std::string s = "[";
  for (int i = 0; i < 101; ++i) s += i ? ",\"T01\"" : "\"T01\"";
  return s + "]";
}();

// One edit to one fixture file, with the pieces of text the resulting error must hold. To add a
// case, change a single value, so that no other check can fail before the one meant.
struct BadCase {
  const char* what;
  const char* file;     // the file patched
  const char* pointer;  // JSON pointer of the patched value
  const char* value;    // JSON text; empty removes the entry
  const char* entry;    // what the message must name
  // Matched as a part of the message, so a case quotes only the words that tell its failure from
  // others.
  const char* problem;
  const char* named = nullptr;  // the file the message names, when not the patched one
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class RouteDataBad : public ::testing::TestWithParam<BadCase> {};

// Copies the fixtures to a fresh directory with one value changed, loads them and looks for three
// things in the error: the file, the entry and the problem. An exception of another type is not
// caught here, and GoogleTest reports it as a failure.
TEST_P(RouteDataBad, FailsNamingFileAndEntry) {
  const BadCase& c = GetParam();
  testing_support::TempDir dir;
  // All three files are written, not just the patched one: the catalogue names its scene files,
  // and one left out would bring the error for a missing file in place of the one under test.
  for (const char* f : {"segments.json", "scene_a.json", "scene_bonus.json"}) {
    json j = Read(kFixtures / f);
    // Both sides are C strings, so one is made a std::string to compare the text and not the
    // pointers.
    if (std::string(f) == c.file) {
      // Indexing with a pointer whose last key does not exist creates that key, which is how the
      // misspelt key and the nested alternative get into the file. Removal goes through the
      // parent: for /segments/0/barriers/1/insteadCoins, the key insteadCoins is erased from
      // barriers/1. That form needs the parent to be an object, not an array.
      const json::json_pointer p(c.pointer);
      if (*c.value)
        j[p] = json::parse(c.value);
      else
        j[p.parent_pointer()].erase(p.back());
    }
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the loader reads it.
    std::ofstream(dir.Path() / f) << j.dump();
  }
  try {
    LoadRouteData(dir.Path());
    FAIL() << "loaded";
  } catch (const RouteDataError& e) {
    const std::string msg = e.what();
    // The full path with its colon is expected, so a bare file name in the message is not enough.
    // When the catalogue is patched to name a scene that does not exist, the error must name that
    // scene's file instead, which is what the field named is for.
    EXPECT_NE(msg.find((dir.Path() / (c.named ? c.named : c.file)).string() + ": "), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.entry), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
  }
}

// Segments 0, 1 and 2 of the fixture are T01, T02 and T03. Several numbers are picked to look
// valid if they were narrowed before being checked: 4294967296 cut to 32 bits is 0, a row that
// exists, and a lane of 1.7 cut to a whole number is 1, a real lane. The loader must therefore
// judge the value as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteDataBad,
    ::testing::Values(
        BadCase{"code without template", "scene_a.json", "/codes/1", "\"T09\"", "scene Alley.codes[1]",
                "\"T09\" has no template"},
        BadCase{"alternative without template", "segments.json", "/segments/0/alternatives/0", "\"X\"", "segment T01",
                "alternative \"X\""},
        BadCase{"code used twice", "segments.json", "/segments/2/code", "\"T01\"", "segment T01", "used twice"},
        BadCase{"unknown kind", "segments.json", "/segments/0/barriers/0/kind", "\"tower\"", "segment T01.barriers[0]",
                "unknown barrier kind"},
        BadCase{"lane out of range", "segments.json", "/segments/0/coins/0/lane", "2", "segment T01.coins[0]",
                "\"lane\""},
        BadCase{"percent over 100", "segments.json", "/segments/0/percentRan", "120", "segment T01", "0..100"},
        BadCase{"standing barrier off the segment", "segments.json", "/segments/0/barriers/0/z", "10",
                "segment T01.barriers[0]", "outside the segment"},
        BadCase{"coin row off the segment", "segments.json", "/segments/0/coins/0/count", "9", "segment T01.coins[0]",
                "outside the segment"},
        BadCase{"typo in a key", "segments.json", "/segments/0/barriers/0/precentShow", "50", "segment T01.barriers[0]",
                "unknown key \"precentShow\""},
        BadCase{"wrong type", "segments.json", "/segments/1/length", "\"long\"", "segment T02", "wrong type"},
        BadCase{"nested alternative", "segments.json", "/segments/0/barriers/0/instead/instead", "{\"kind\":\"fence\"}",
                "barriers[0].instead", "alternative of its own"},
        BadCase{"wrong typeFalling", "segments.json", "/segments/0/barriers/0/typeFalling", "\"sideways\"",
                "segment T01.barriers[0]", "unknown typeFalling"},
        BadCase{"unknown item kind", "segments.json", "/segments/1/items/0/kind", "\"jetpackk\"",
                "segment T02.items[0]", "unknown item kind"},
        BadCase{"tunnel off the segment", "segments.json", "/segments/1/tunnels/0/length", "30",
                "segment T02.tunnels[0]", "outside the segment"},
        BadCase{"tunnel too short to hold its markers apart", "segments.json", "/segments/1/tunnels/0/length", "1",
                "segment T02.tunnels[0]", "must be 4.."},
        BadCase{"alternative row out of range", "segments.json", "/segments/0/barriers/1/insteadCoins", "3",
                "segment T01.barriers[1]", "names no coinsInstead row"},
        BadCase{"alternative row nobody shows", "segments.json", "/segments/0/barriers/1/insteadCoins", "",
                "segment T01", "coinsInstead[0] is never shown"},
        BadCase{"two alternatives for one barrier", "segments.json", "/segments/0/barriers/0/insteadCoins", "0",
                "segment T01.barriers[0]", "one alternative at most"},
        BadCase{"scene without codes", "scene_a.json", "/codes", "[]", "scene Alley", "empty"},
        // Built backwards from its last code, a short bonus scene turns around before any fly-through.
        BadCase{"bonus scene shorter than its chain", "scene_bonus.json", "/codes", "[\"T03\",\"T03\",\"T03\",\"T03\"]",
                "scene Bonus", "bonus scene \"Bonus\" holds 4 codes; its chain needs at least 5"},
        BadCase{"only a bonus scene", "segments.json", "/scenes", "[\"scene_bonus.json\"]", "catalogue", "no ordinary"},
        BadCase{"scene file missing", "segments.json", "/scenes/0", "\"scene_none.json\"", "file", "cannot be read",
                "scene_none.json"},
        // Every number is bounded as it loads: the builder makes sleepers and
        // buildings by the metre and a whole instance per scene code.
        BadCase{"segment a million metres long", "segments.json", "/segments/2/length", "1e6", "segment T03",
                "\"length\" is 1e+06, must be 10..200"},
        BadCase{"segment too short for its buildings", "segments.json", "/segments/2/length", "2", "segment T03",
                "must be 10..200"},
        BadCase{"vehicle starting a world away", "segments.json", "/segments/1/barriers/0/z", "1e20",
                "segment T02.barriers[0]", "\"z\" is 1e+20, must be -300..300"},
        BadCase{"barrier longer than any vehicle", "segments.json", "/segments/1/barriers/0/length", "1e8",
                "segment T02.barriers[0]", "\"length\" is 1e+08"},
        BadCase{"vehicle faster than the route", "segments.json", "/segments/1/barriers/0/speedMove", "-50",
                "segment T02.barriers[0]", "\"speedMove\" is -50, must be -1..1"},
        BadCase{"hidden only a world behind", "segments.json", "/segments/1/barriers/0/farMoreHide", "-5",
                "segment T02.barriers[0]", "\"farMoreHide\" is -5"},
        BadCase{"horn beyond the horizon", "segments.json", "/segments/1/barriers/0/distancePlay", "1e9",
                "segment T02.barriers[0]", "\"distancePlay\" is 1e+09"},
        BadCase{"coins in the sky", "segments.json", "/segments/0/coins/0/height", "1e6", "segment T01.coins[0]",
                "\"height\" is 1e+06"},
        BadCase{"coins stacked on one spot", "segments.json", "/segments/0/coins/0/spacing", "1e-9",
                "segment T01.coins[0]", "\"spacing\""},
        BadCase{"item below the road", "segments.json", "/segments/1/items/0/height", "-3", "segment T02.items[0]",
                "\"height\" is -3"},
        BadCase{"coin count beyond a whole number", "segments.json", "/segments/0/coins/0/count", "1e20",
                "segment T01.coins[0]", "\"count\" is 1e+20, must be a whole number"},
        // A count written without a sign is read as unsigned; the lower bound holds for it too.
        BadCase{"coin row of no coins", "segments.json", "/segments/0/coins/0/count", "0", "segment T01.coins[0]",
                "\"count\" is 0, must be 1..40"},
        BadCase{"lane between lanes", "segments.json", "/segments/0/coins/0/lane", "1.7", "segment T01.coins[0]",
                "\"lane\" is 1.7, must be a whole number"},
        BadCase{"lane as true", "segments.json", "/segments/1/items/0/lane", "true", "segment T02.items[0]",
                "\"lane\" has the wrong type"},
        BadCase{"lane far too big", "segments.json", "/segments/0/barriers/0/lane", "100000000000000000000",
                "segment T01.barriers[0]", "\"lane\""},
        BadCase{"percent with a fraction", "segments.json", "/segments/0/barriers/0/percentShow", "50.5",
                "segment T01.barriers[0]", "\"percentShow\" is 50.5, must be a whole number"},
        BadCase{"percent as a flag", "segments.json", "/segments/1/barriers/0/percentPlay", "false",
                "segment T02.barriers[0]", "\"percentPlay\" has the wrong type"},
        BadCase{"alternative row far out of range", "segments.json", "/segments/0/barriers/1/insteadCoins",
                "4294967296", "segment T01.barriers[1]", "\"insteadCoins\""},
        BadCase{"flag as a number", "segments.json", "/segments/1/supportMenu", "0", "segment T02",
                "\"supportMenu\" has the wrong type"},
        BadCase{"tunnel a million metres long", "segments.json", "/segments/1/tunnels/0/length", "1e6",
                "segment T02.tunnels[0]", "\"length\" is 1e+06"},
        BadCase{"scene longer than the pool builds", "scene_a.json", "/codes", kTooManyCodes.c_str(), "scene Alley",
                "\"codes\" holds 101 entries, at most 100"},
        // Names of other files are plain names beside the catalogue.
        BadCase{"scene file name empty", "segments.json", "/scenes/0", "\"\"", "catalogue.scenes[0]",
                "not a file name"},
        BadCase{"scene file elsewhere", "segments.json", "/scenes/0", "\"../scene_a.json\"", "catalogue.scenes[0]",
                "not a file name"},
        BadCase{"scene file by absolute path", "segments.json", "/scenes/0", "\"/etc/hostname\"", "catalogue.scenes[0]",
                "not a file name"}),
    [](const ::testing::TestParamInfo<BadCase>& c) {
      // Test names may hold only letters, digits and underscores, so "percent over 100" becomes
      // percent_over_100. Names must also be unique within the suite: two descriptions that differ
      // only in punctuation would collide.
      std::string n = c.param.what;
      // The cast matters because isalnum is undefined for a negative char.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Text a JSON value cannot hold: the reader's own failure still names the file.
TEST(RouteData, UnreadableNumbersNameTheirFile) {
  // These cases edit the text itself, since a number too big for a double cannot pass through a
  // parsed document and be written out again. Only the first match of find is replaced.
  struct Raw {
    const char* file;
    const char* find;
    const char* replace;
    const char* problem;
  };
  // A double ends near 1.8e308, so 1e400 and -1e999 fail while the text is being read, before the
  // loader can check ranges or keys. The last case is plain bad syntax: two numbers with no comma
  // between them.
  const Raw cases[] = {
      {"segments.json", "\"length\": 20", "\"length\": 1e400", "1e400"},
      {"scene_a.json", "\"Alley\"", "\"Alley\", \"x\": -1e999", "-1e999"},
      {"segments.json", "\"length\": 20", "\"length\": 20 20", "parse error"},
  };
  for (const Raw& c : cases) {
    SCOPED_TRACE(c.replace);
    testing_support::TempDir dir;
    for (const char* f : {"segments.json", "scene_a.json", "scene_bonus.json"}) {
      std::ifstream in(kFixtures / f);
      // The extra parentheses around the first iterator keep this from being read as a function
      // declaration.
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (std::string(f) == c.file) {
        const size_t at = text.find(c.find);
        // The search text must match the fixture to the space. If the fixture is reformatted, the
        // test stops here with a clear failure instead of an exception from replace.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.find).size(), c.replace);
      }
      std::ofstream(dir.Path() / f) << text;
    }
    try {
      LoadRouteData(dir.Path());
      // Records the failure and goes on, so the remaining cases still run; FAIL would leave the
      // whole test.
      ADD_FAILURE() << "loaded";
    } catch (const RouteDataError& e) {
      const std::string msg = e.what();
      // Searching backwards from position 0 can match only at the start, so the message has to
      // begin with the file, a stricter demand than in the table of cases above.
      EXPECT_EQ(msg.rfind((dir.Path() / c.file).string() + ": ", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
    }
  }
}

// Builds each template of the shipped data into one world and compares the result with the data it
// came from, so a builder that drops a barrier, an alternative or a coin row is noticed here.
TEST(RouteData, ShippedRouteLoadsAndEveryTemplateBuilds) {
  const content::RouteData d = LoadRouteData(content::RouteDataDir());
  EXPECT_GE(d.scenes.size(), 4u);
  engine::World w;
  w.MakeCurrent();
  for (const content::SegmentTemplate& s : d.segments) {
    SCOPED_TRACE(s.code);
    engine::GameObject* t = content::BuildSegmentTemplate(w, s, "segments.json");
    auto* info = t->GetComponent<bruvask::QeltoTerrainInformation>();
    std::vector<bruvask::QeltoBarrierManager*> barriers;
    t->GetComponentsInChildren(barriers, true);
    size_t expected = 0;
    // An alternative barrier has a manager of its own beside its owner's, while an alternative
    // coin row has none. The fixture's T01, with a fence that has one alternative and a barrier
    // backed by coins, would give 2 + 1 = 3.
    for (const content::BarrierPlacement& b : s.barriers) expected += 1 + b.instead.size();
    EXPECT_EQ(barriers.size(), expected);
    // One child for each ordinary coin row. Rows that stand in for a barrier hang under
    // coinInsteads and are not counted here.
    EXPECT_EQ(info->coinDisplays->ChildCount(), static_cast<int>(s.coins.size()));
    // What comes at the hero warns him: a horn and lights on every oncoming vehicle.
    for (const bruvask::QeltoBarrierManager* b : barriers)
      if (b->speedMove < 0) {
        EXPECT_NE(b->audioHorn, nullptr) << b->gameObject()->Name();
        EXPECT_NE(b->listLights, nullptr) << b->gameObject()->Name();
      }
  }
}

// A model whose pieces are wrong is caught, whatever built it.
TEST(RouteData, BuiltSegmentChecksCatchBrokenModels) {
  const content::RouteData d = LoadRouteData(kFixtures);
  // Each entry damages a finished segment in one way and names the words the check must answer
  // with. The lambdas capture nothing, which is what lets them convert to a plain function
  // pointer.
  struct Break {
    const char* what;
    void (*apply)(engine::GameObject& seg);
    const char* problem;
  };
  const Break breaks[] = {
      {"no coin rows",
       [](engine::GameObject& s) { s.GetComponent<bruvask::QeltoTerrainInformation>()->coinInsteads = nullptr; },
       "no coinInsteads"},
      {"collider on the default layer", [](engine::GameObject& s) { s.FindChild("Road")->SetLayer(0); },
       "not ZVB-Terrain, ZVB-Barrier or ZVB-Item"},
      {"coin that cannot be picked up",
       [](engine::GameObject& s) { s.GetWorld().CreateObject("Coin", s.FindPath("coinDisplays/CoinRow")); },
       "is not a collectable item"},
      {"item that blocks instead of being run through",
       [](engine::GameObject& s) {
         s.FindPath("coinDisplays/CoinRow/Coin")->GetComponent<engine::Collider>()->SetTrigger(false);
       },
       "not an item's trigger"},
      {"tunnel without its exit",
       [](engine::GameObject& s) {
         // The object stays in place and only its type changes, so the check has to pair entrance
         // and exit by type and not by the object's name.
         s.FindPath("containDisplays/TunnelEnd")->GetComponent<bruvask::QeltoItemInformation>()->typeItem =
             bruvask::TypeItems::key;
       },
       "a tunnel entrance without its exit"},
      {"ramp without its launch part",
       [](engine::GameObject& s) { s.FindPath("containDisplays/ramp/CollRoad1")->SetName("Foot"); }, "CollRoad1"},
      {"part without its barrier",
       [](engine::GameObject& s) {
         // The link is pointed at the segment itself rather than cleared, so testing it for null
         // would not be enough to catch this.
         s.FindPath("containDisplays/ramp/CollRoad1")->GetComponent<bruvask::QeltoBarrierInformation>()->parentBarrier =
             &s;
       },
       "not tied to a barrier"},
  };
  engine::World w;
  w.MakeCurrent();
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.what);
    // A new segment for each case, so that one break cannot hide or cause the next. T02 is used
    // because it has the coin row, tunnel and ramp that the breaks reach into. The file name is
    // only a label, expected back at the head of the message.
    engine::GameObject* seg = content::BuildSegmentTemplate(w, *d.Find("T02"), "fixture.json");
    b.apply(*seg);
    try {
      content::ValidateSegmentObject(*seg, "T02", "fixture.json");
      ADD_FAILURE() << "passed";
    } catch (const RouteDataError& e) {
      EXPECT_NE(std::string(e.what()).find("fixture.json: segment T02"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.problem), std::string::npos) << e.what();
    }
  }
}

// A barrier that loses its roll leaves its coin row in its place; one that stands
// keeps the row hidden.
TEST(RouteData, ALostRollLeavesItsCoinRow) {
  // Modules holds static state that outlives a test, so it is reset here and again at the end,
  // after the status and guide have been changed.
  bruvask::Modules::RestoreInitialValues();
  bruvask::Modules::statusGame = bruvask::StatusGame::play;
  bruvask::Modules::gameGuide = "NO";
  const content::RouteData d = LoadRouteData(kFixtures);
  engine::World w;
  w.MakeCurrent();
  // The test runs on a copy of the template, not on the template itself.
  engine::GameObject* seg = w.Instantiate(*content::BuildSegmentTemplate(w, *d.Find("T01"), "fixture.json"));
  seg->SetPosition({0, 0, 80});
  auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
  info->GetStart();
  engine::GameObject* block = info->containDisplays->Children().at(1);
  auto* b = block->GetComponent<bruvask::QeltoBarrierManager>();
  engine::GameObject* row = info->coinInsteads->Children().at(0);
  // Also shows that copying redirected the link: the copied barrier must point at the row inside
  // its own segment, not at the template's row.
  ASSERT_EQ(b->objectOther, row);
  // The two ends of the range take chance out of the roll: 0 can never stand and 100 always does.
  // Taking 0 first means the second Restart must also hide the coins that the first one showed.
  for (int percent : {0, 100}) {
    SCOPED_TRACE(percent);
    b->percentShow = percent;
    info->Restart(false);
    EXPECT_EQ(block->ActiveSelf(), percent == 100);
    for (engine::GameObject* coin : row->Children()) {
      EXPECT_EQ(coin->ActiveSelf(), percent == 0);
      if (percent == 0) {
        // Being visible is not enough: a coin shown in the barrier's place must also have been
        // started.
        EXPECT_TRUE(coin->GetComponent<bruvask::QeltoItemInformation>()->startNow);
      }
    }
  }
  bruvask::Modules::RestoreInitialValues();
}

}  // namespace

namespace {

// The shipped route's pool: every code of every scene becomes its own hidden
// instance, and an instance restarted in play rolls each of its barriers.
TEST(RouteData, ShippedPoolBuildsEveryInstanceAndRestarts) {
  bruvask::Modules::RestoreInitialValues();
  const content::RouteData d = LoadRouteData(content::RouteDataDir());
  engine::World w;
  w.MakeCurrent();
  bruvask::QeltoCreatePoolTerrains* pool = content::CreateRoutePool(w, d);
  // Creating the pool also publishes it through Modules, where other code looks it up.
  EXPECT_EQ(bruvask::Modules::poolTerrains.Get(), pool->gameObject());
  pool->CallStart();
  size_t codes = 0;
  for (const content::RouteScene& s : d.scenes) codes += s.codes.size();
  // Building is spread over the world's steps, so the loop allows one step for each code, repeats
  // included, and five to spare. A pool that never finishes then fails the assertion below instead
  // of hanging the test.
  for (size_t i = 0; i < codes + 5 && !pool->IsComplete(); ++i) w.Step(0.02f);
  ASSERT_TRUE(pool->IsComplete());
  ASSERT_EQ(pool->listUseTerrain.size(), d.scenes.size());
  // Pool lists follow the order of the data: scene 0, position 4 here must carry the code at the
  // same place in the scene, as checked below.
  engine::GameObject* seg = pool->listUseTerrain[0].listTerrain.at(4);
  // Has to be checked before the segment is activated further down.
  EXPECT_FALSE(seg->ActiveSelf());
  auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
  EXPECT_EQ(info->codeTerrain, d.scenes[0].codes[4]);
  bruvask::Modules::statusGame = bruvask::StatusGame::play;
  bruvask::Modules::gameGuide = "NO";
  seg->SetActive(true);
  info->Restart(false);
  for (engine::GameObject* c : info->containDisplays->Children()) {
    auto* b = c->GetComponent<bruvask::QeltoBarrierManager>();
    if (!b) continue;  // an item
    // Either the barrier stands live, or it lost its roll and is hidden.
    EXPECT_EQ(b->startNow, c->ActiveSelf()) << c->Name();
    if (!c->ActiveSelf() && b->objectOther) {
      EXPECT_TRUE(b->objectOther->ActiveSelf());
    }
  }
  bruvask::Modules::RestoreInitialValues();
}

}  // namespace

namespace {

// The shipped city is varied: enough templates of several lengths, every barrier kind
// and pickup on it, every template on some scene's route, and no segment back again
// within a minute of running at the start speed.
TEST(RouteData, ShippedCityIsVariedAndEveryTemplateRuns) {
  const content::RouteData d = LoadRouteData(content::RouteDataDir());
  EXPECT_GE(d.segments.size(), 60u);
  std::set<float> lengths;
  std::set<std::string> kinds, onRoute;
  std::set<bruvask::TypeItems> items;
  bool alwaysFall = false, traps = false;
  for (const content::SegmentTemplate& s : d.segments) {
    lengths.insert(s.length);
    for (const content::BarrierPlacement& b : s.barriers) {
      kinds.insert(b.kind);
      // Accumulated over all segments: a single placement anywhere on the route is enough, as for
      // traps below.
      alwaysFall |= b.typeBarrier == bruvask::TypeBarrier::alwaysFall;
    }
    for (const content::ItemPlacement& i : s.items) items.insert(i.kind);
    traps |= !s.traps.empty();
  }
  EXPECT_GE(lengths.size(), 3u);
  // The list of kinds comes from the content code, so a kind added there fails here until some
  // shipped segment uses it.
  for (const content::BarrierKind& k : content::BarrierKinds()) EXPECT_TRUE(kinds.count(k.name)) << k.name;
  EXPECT_TRUE(alwaysFall);
  EXPECT_TRUE(traps);
  using bruvask::TypeItems;
  // This list is written by hand, unlike the barrier kinds: a new item type is not covered until
  // it is added here.
  for (TypeItems k : {TypeItems::key, TypeItems::hoverboard, TypeItems::headStart, TypeItems::scoreBooster,
                      TypeItems::mysteryBox, TypeItems::balloon, TypeItems::roadBonus, TypeItems::boxBonus})
    EXPECT_TRUE(items.count(k)) << "item kind " << static_cast<int>(k) << " is placed nowhere";

  // Distance run in 60 seconds, in the units of the segment lengths. If the factor and the speed
  // multiplied to 10 units a second, the least distance between repeats would be 600. speedGame
  // has to hold the start speed here, as a higher one would raise the bar.
  const float perMinute = 60 * content::GameTuning().route.numEditSpeed * Modules::speedGame;
  for (const content::RouteScene& scene : d.scenes) {
    SCOPED_TRACE(scene.name);
    std::set<std::string> here(scene.codes.begin(), scene.codes.end());
    // Done before bonus scenes are skipped, so a template used only in a bonus scene still counts
    // as reached. Bonus scenes are excused only from the rules on repeats.
    onRoute.insert(here.begin(), here.end());
    if (scene.bonus) continue;
    // Start of each position along the ring, in world units.
    std::vector<float> at{0};
    // Running sum with one entry more than there are codes: lengths 20, 30 and 25 give 0, 20, 50,
    // 75. The last entry is the length of the whole ring.
    for (const std::string& c : scene.codes) at.push_back(at.back() + d.Find(c)->length);
    const float ring = at.back();
    for (size_t i = 0; i < scene.codes.size(); ++i)
      for (size_t j = i + 1; j < scene.codes.size(); ++j)
        if (scene.codes[i] == scene.codes[j]) {
          // The route comes round again, so the gap is the shorter way about. With the starts 0,
          // 20, 50 on a ring of 75, the first and third segments are 50 apart one way but 25 the
          // other, and 25 counts.
          const float apart = std::min(at[j] - at[i], ring - (at[j] - at[i]));
          EXPECT_GE(apart, perMinute) << scene.codes[i] << " comes back after " << apart << " units";
        }
    // The loop above never compares a position with itself. A code used once comes back after a
    // full ring, and this covers it.
    EXPECT_GE(ring, perMinute) << "the whole scene comes round within the minute";
    // An alternative borrows an instance from elsewhere on this route: that is a repeat too.
    for (const std::string& c : here)
      for (const std::string& alt : d.Find(c)->alternatives)
        EXPECT_FALSE(here.count(alt)) << c << " may be replaced by " << alt << ", which this route also runs";
  }
  // Runs after the scene loop because onRoute is complete only then.
  for (const content::SegmentTemplate& s : d.segments) {
    // Only codes listed by scenes count. A template named merely as another's alternative is still
    // reported.
    bool reached = onRoute.count(s.code) > 0;
    EXPECT_TRUE(reached) << "template " << s.code << " is on no scene's route";
  }
}

}  // namespace
