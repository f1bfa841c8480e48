// The tuning files: the shipped ones load with their comments, each kind of bad file
// fails naming its file and entry, and the game is built with what they say.
#include "content/tuning.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/harness/game_host.h"
#include "content/hero_catalogue.h"
#include "content/route_builder.h"
#include "content/scenes.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/hero/qelto_skis_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using content::LoadTuning;
using content::TuningError;
using nlohmann::json;

// Checks three things: the shipped tuning directory, spoiled copies of it, and a running game. The
// spoiling tests write the set into a temporary directory with one file damaged or left out, load
// it and inspect the TuningError text. The last test steps a GameHost into the main scene and
// compares its components with GameTuning and GameCatalogue. This list drives the copying, so a
// file left out of it would be absent from the temporary sets too.
const char* const kFiles[] = {"hero.json", "route.json", "camera.json", "world.json", "barriers.json"};

// Returns the raw text with its comments, which a parse would lose. A file that cannot be opened
// gives an empty string, not an exception, so callers notice it through a failed search.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Tuning, ShippedFilesLoadWithTheirComments) {
  for (const char* f : kFiles) {
    // The loop runs one assertion for five files, so the trace is what tells which file failed.
    SCOPED_TRACE(f);
    EXPECT_NE(ReadText(content::TuningDir() / f).find("//"), std::string::npos) << "says why beside its values";
  }
  // A TuningError thrown here is not caught, and that alone fails the test.
  const content::Tuning t = LoadTuning(content::TuningDir());
  EXPECT_FLOAT_EQ(t.hero.jumpNormalHeight, 4);
  // One sideways step must span exactly one lane; the bad cases below include a step of 4 refused
  // against lanes 5 wide.
  EXPECT_FLOAT_EQ(t.hero.moveLeftRight, content::kLaneWidth);
  EXPECT_FLOAT_EQ(t.route.numEditSpeed, 45);
  EXPECT_FLOAT_EQ(t.world.gravity, -28);
  EXPECT_EQ(t.camera.runPoint, (engine::Vec3{0, 6.8f, -8.6f}));
  // Every look the route builder has is a kind, and the other way round.
  EXPECT_EQ(t.barrierKinds.size(), content::BarrierLookNames().size());
  const content::BarrierKind* bus = t.FindBarrierKind("oncomingBus");
  // ASSERT ends the test here, because the next lines dereference the pointer.
  ASSERT_NE(bus, nullptr);
  EXPECT_FLOAT_EQ(bus->speedMove, -0.25f);
  EXPECT_EQ(bus->typeFalling, bruvask::TypeFalling::policeCatch);
  EXPECT_TRUE(bus->horn);
}

// One patch and the message it must cause: file, pointer and value describe the patch, entry and
// problem are searched for in the error. The members are plain pointers to string literals, which
// live as long as the program.
struct BadCase {
  // Also becomes the test's name, so two titles must still differ once their punctuation and
  // spaces have turned into underscores.
  const char* what;
  const char* file;     // the file patched
  const char* pointer;  // JSON pointer of the patched value
  const char* value;    // JSON text; empty removes the entry
  const char* entry;    // what the message must name
  // Matched as a substring, so a case may give just the start of the message, as "speedMove" is -3
  // does without its allowed range.
  const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCase's namespace.
// Failures then show the title instead of the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class TuningBad : public ::testing::TestWithParam<BadCase> {};

// Copies four files untouched and patches the fifth, so an error can come from the patched entry
// alone. The patched file goes through a parsed document and is written back without its comments.
TEST_P(TuningBad, FailsNamingFileAndEntry) {
  const BadCase& c = GetParam();
  testing_support::TempDir dir;
  for (const char* f : kFiles) {
    const std::string text = ReadText(content::TuningDir() / f);
    // One side is made a std::string because comparing two char pointers would compare addresses,
    // not text.
    if (std::string(f) != c.file) {
      std::ofstream(dir.Path() / f) << text;  // as shipped, comments and all
      continue;
    }
    // The last argument makes the parser skip comments, which plain JSON forbids and the shipped
    // files contain. The one before it keeps exceptions on, so a broken shipped file fails the
    // case at once.
    json j = json::parse(text, nullptr, true, true);
    const json::json_pointer p(c.pointer);
    // Tests the first character, so the texts "0" and "{}" still count as values. Assigning
    // through the pointer also creates an absent key: jumpNormalHieght is added beside the
    // correctly spelt one, which stays. For removal the parent decides the method: /kinds/10 sits
    // in a list and is erased by the number 10, /chaser sits in an object and is erased by key.
    if (*c.value)
      j[p] = json::parse(c.value);
    else if (json& parent = j[p.parent_pointer()]; parent.is_array())
      parent.erase(std::stoul(p.back()));
    else
      parent.erase(p.back());
    std::ofstream(dir.Path() / f) << j.dump(1);
  }
  try {
    LoadTuning(dir.Path());
    // Reached when no exception came. An exception of another type passes the handler below and is
    // reported by GoogleTest as a failure.
    FAIL() << "loaded";
  } catch (const TuningError& e) {
    const std::string msg = e.what();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with the full path and a colon.
    EXPECT_EQ(msg.rfind((dir.Path() / c.file).string() + ": ", 0), 0u) << msg;
    // The separators on both sides keep an entry such as hero from matching inside the file name
    // hero.json.
    EXPECT_NE(msg.find(std::string(": ") + c.entry + ": "), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
  }
}

// Numbers after /kinds are positions in the shipped barriers.json: 0 is fence, 4 train, 6
// oncomingTrain, 7 oncomingBus and 10 barrels. Reordering that list breaks these cases. Errors at
// the top level of a file use the entry name file. The 21-digit segment count exceeds 64 bits, so
// the parser holds it as a floating-point number, and the check must refuse it without converting
// it to an integer first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuningBad,
    ::testing::Values(
        BadCase{"typo in a key", "hero.json", "/hero/jumpNormalHieght", "4", "hero",
                "unknown key \"jumpNormalHieght\""},
        BadCase{"value missing", "hero.json", "/hero/speedJumpPower", "", "hero", "\"speedJumpPower\" is missing"},
        BadCase{"section missing", "hero.json", "/chaser", "", "file", "\"chaser\" is missing"},
        BadCase{"unknown section", "route.json", "/speed", "{}", "file", "unknown key \"speed\""},
        BadCase{"number as text", "hero.json", "/hero/jumpNormalHeight", "\"4\"", "hero",
                "\"jumpNormalHeight\" has the wrong type"},
        BadCase{"jump to the clouds", "hero.json", "/hero/jumpNormalHeight", "4000", "hero",
                "\"jumpNormalHeight\" is 4000, must be 0.5..30"},
        BadCase{"negative speed", "hero.json", "/hero/speedMoveLeftRight", "-12", "hero",
                "\"speedMoveLeftRight\" is -12"},
        BadCase{"a step off the lanes", "hero.json", "/hero/moveLeftRight", "4", "hero", "the route's lane width 5"},
        BadCase{"chaser far ahead of near", "hero.json", "/chaser/pointZFar", "-1", "chaser",
                "\"pointZFar\" must lie behind"},
        BadCase{"police car point as text", "hero.json", "/chaser/pointPoliceCar/2", "\"-7\"", "chaser",
                "\"pointPoliceCar[2]\" has the wrong type"},
        BadCase{"segments ahead as a fraction", "route.json", "/route/maxShowTerrainFront", "5.5", "route",
                "\"maxShowTerrainFront\" is 5.5, must be a whole number"},
        BadCase{"segments ahead beyond reason", "route.json", "/route/maxShowTerrainFront", "100000000000000000000",
                "route", "\"maxShowTerrainFront\""},
        BadCase{"no segments ahead", "route.json", "/route/maxShowTerrainFront", "0", "route",
                "\"maxShowTerrainFront\" is 0, must be 1..20"},
        BadCase{"route speed zero", "route.json", "/route/numEditSpeed", "0", "route", "\"numEditSpeed\" is 0"},
        BadCase{"camera point of two numbers", "camera.json", "/camera/runPoint", "[0, 6.8]", "camera",
                "\"runPoint\" has the wrong type: expected [x, y, z]"},
        BadCase{"camera point far away", "camera.json", "/camera/menuPoint/1", "1e9", "camera",
                "\"menuPoint[1]\" is 1e+09"},
        BadCase{"far clip before near", "camera.json", "/camera/farClip", "0.2", "camera", "\"farClip\" is 0.2"},
        BadCase{"gravity upward", "world.json", "/physics/gravity", "28", "physics",
                "\"gravity\" is 28, must be -200..-1"},
        BadCase{"fog ending before it starts", "world.json", "/fog/end", "40", "fog", "\"end\" must lie beyond"},
        BadCase{"bend as a flag", "world.json", "/bend/verticalBend", "true", "bend",
                "\"verticalBend\" has the wrong type"},
        BadCase{"kinds not a list", "barriers.json", "/kinds", "{}", "kinds", "must be a list"},
        BadCase{"kind without a look", "barriers.json", "/kinds/0/name", "\"tower\"", "kind tower", "no look for it"},
        BadCase{"kind named twice", "barriers.json", "/kinds/1/name", "\"fence\"", "kind fence", "used twice"},
        BadCase{"look without a kind", "barriers.json", "/kinds/10", "", "kinds", "no kind \"barrels\""},
        BadCase{"kind value missing", "barriers.json", "/kinds/2/length", "", "kinds[2]", "\"length\" is missing"},
        BadCase{"kind longer than three trains", "barriers.json", "/kinds/4/length", "1e6", "kind train",
                "\"length\" is 1e+06, must be 0.5..60"},
        BadCase{"kind faster than the route", "barriers.json", "/kinds/6/speedMove", "-3", "kind oncomingTrain",
                "\"speedMove\" is -3"},
        BadCase{"unknown crash kind", "barriers.json", "/kinds/0/typeFalling", "\"sideways\"", "kind fence",
                "unknown typeFalling \"sideways\""},
        BadCase{"unknown barrier type", "barriers.json", "/kinds/0/typeBarrier", "\"soft\"", "kind fence",
                "unknown typeBarrier \"soft\""},
        BadCase{"flag as a number", "barriers.json", "/kinds/7/horn", "1", "kind oncomingBus",
                "\"horn\" has the wrong type"}),
    [](const ::testing::TestParamInfo<BadCase>& c) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "typo in a
      // key" becomes typo_in_a_key.
      std::string n = c.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Text the reader itself refuses still names its file, and a missing file is named.
TEST(Tuning, UnreadableFilesNameThemselves) {
  // Unlike BadCase this edits the text itself, because the damaged results are not something a
  // parsed document could hold and write out.
  struct Raw {
    const char* file;
    // Must occur in the shipped file character for character, spacing included; the first
    // occurrence is replaced.
    const char* find;
    const char* replace;  // nullptr removes the file
    const char* problem;
  };
  // 1e400 is well-formed but beyond the range of a double, about 1.8e308. The second 60 breaks the
  // syntax, and the third case leaves the file out altogether.
  const Raw cases[] = {
      {"world.json", "\"start\": 50", "\"start\": 1e400", "1e400"},
      {"camera.json", "\"fieldOfView\": 60", "\"fieldOfView\": 60 60", "parse error"},
      {"route.json", "", nullptr, "file: cannot be read"},
  };
  for (const Raw& c : cases) {
    SCOPED_TRACE(c.file);
    testing_support::TempDir dir;
    for (const char* f : kFiles) {
      std::string text = ReadText(content::TuningDir() / f);
      if (std::string(f) == c.file) {
        // Skipping the write is what makes the file missing; the search text is not used in this
        // case.
        if (!c.replace) continue;
        const size_t at = text.find(c.find);
        // Stops when the shipped value has been changed and the search text is gone; replace would
        // throw on that position.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.find).size(), c.replace);
      }
      std::ofstream(dir.Path() / f) << text;
    }
    try {
      LoadTuning(dir.Path());
      // Records the failure without returning, so the remaining cases still run; FAIL would leave
      // the test.
      ADD_FAILURE() << "loaded";
    } catch (const TuningError& e) {
      const std::string msg = e.what();
      EXPECT_EQ(msg.rfind((dir.Path() / c.file).string() + ": ", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
    }
  }
}

// The real game, built from the shipped content, carries what the files say.
TEST(Tuning, TheBuiltGameCarriesTheTuning) {
  // Modules keeps its lists in static members, which outlive a test, so values left by an earlier
  // one are reset before the game is built.
  bruvask::Modules::RestoreInitialValues();
  testing_support::TempDir data;
  app::GameHost host(app::HostOptions{data.Path().string(), 7, 60, content::kLoadingScene});
  // Lets the game find its own way from the loading scene. The limit of 3000 frames turns a load
  // that never finishes into a failed assertion below instead of a hang.
  for (int i = 0; i < 3000 && host.World().ActiveSceneName() != content::kMainGameScene; ++i) host.StepFrame();
  ASSERT_EQ(host.World().ActiveSceneName(), content::kMainGameScene);
  const content::Tuning& t = content::GameTuning();
  engine::World& w = host.World();

  // at throws on an empty list, so a game built without heroes fails here instead of reading past
  // the end.
  auto* hero = bruvask::Modules::listHeroUse.at(0).Get()->GetComponent<bruvask::QeltoHeroManager>();
  // Exact comparison is right here: both sides should hold the same float, with no arithmetic
  // between them.
  EXPECT_EQ(hero->jumpNormalHeight, t.hero.jumpNormalHeight);
  EXPECT_EQ(hero->speedMoveLeftRight, t.hero.speedMoveLeftRight);
  EXPECT_EQ(hero->numSpeedAct, t.hero.numSpeedAct);
  EXPECT_EQ(hero->speedJumpJumper, t.hero.speedJumpJumper);
  // Every hero and board of the catalogue, in its order, with its price and text.
  const content::Catalogue& cat = content::GameCatalogue();
  // The loop indexes the game's list by the catalogue's length, so unequal sizes must end the test
  // first.
  ASSERT_EQ(bruvask::Modules::listHeroUse.size(), cat.heroes.size());
  for (size_t i = 0; i < cat.heroes.size(); ++i) {
    auto* h = bruvask::Modules::listHeroUse[i].Get()->GetComponent<bruvask::QeltoHeroManager>();
    EXPECT_EQ(h->idHero, cat.heroes[i].code);
    EXPECT_EQ(h->costHero, cat.heroes[i].price);
    EXPECT_EQ(h->noteHero, cat.heroes[i].note);
    // Compares two booleans, so an icon without a sale fails just as a sale without an icon does.
    EXPECT_EQ(h->iconSale != nullptr, cat.heroes[i].sale);
  }
  ASSERT_EQ(bruvask::Modules::listSkisUse.size(), cat.boards.size());
  for (size_t i = 0; i < cat.boards.size(); ++i) {
    auto* b = bruvask::Modules::listSkisUse[i].Get()->GetComponent<bruvask::QeltoSkisManager>();
    EXPECT_EQ(b->idSkis, cat.boards[i].code);
    EXPECT_EQ(b->costSkis, cat.boards[i].price);
    EXPECT_EQ(b->noteSkis, cat.boards[i].note);
    EXPECT_EQ(b->iconSale != nullptr, cat.boards[i].sale);
  }
  // Looked up among the templates by name. It stays null when nothing matches, and with several
  // matches the last one wins, as the loop does not stop early.
  engine::GameObject* police = nullptr;
  for (engine::GameObject* g : w.Templates())
    if (g->Name() == "EnemyPolice") police = g;
  ASSERT_NE(police, nullptr);
  auto* chaser = police->GetComponent<bruvask::QeltoEnemyManager>();
  EXPECT_EQ(chaser->pointZNear, t.chaser.pointZNear);
  EXPECT_EQ(chaser->pointX, t.chaser.pointX);

  // Built by the main game's own builder: these pin the files to what it sets.
  engine::GameObject* cam = w.FindActive("CamContent");
  // The camera follower, the camera, the page and the terrain manager checked below are all
  // components of this one object.
  ASSERT_NE(cam, nullptr);
  auto* follow = cam->GetComponent<bruvask::QeltoCameraManager>();
  EXPECT_EQ(follow->originPoint, t.camera.runPoint);
  EXPECT_EQ(follow->originAngle, t.camera.runAngle);
  EXPECT_EQ(follow->timeFollow, t.camera.timeFollow);
  auto* camera = cam->GetComponent<engine::Camera>();
  EXPECT_EQ(camera->fieldOfView, t.camera.fieldOfView);
  EXPECT_EQ(camera->nearClip, t.camera.nearClip);
  EXPECT_EQ(camera->farClip, t.camera.farClip);
  auto* page = cam->GetComponent<bruvask::PageMainGame>();
  EXPECT_EQ(page->pointStartEnemyLeft, t.chaser.pointStart);
  EXPECT_EQ(page->pointPoliceCar, t.chaser.pointPoliceCar);
  auto* terrain = cam->GetComponent<bruvask::QeltoTerrainManager>();
  EXPECT_EQ(terrain->numEditSpeed, t.route.numEditSpeed);
  EXPECT_EQ(terrain->pointBySpeed, t.route.pointBySpeed);
  EXPECT_EQ(terrain->originMaxShowFront, t.route.maxShowTerrainFront);  // what it returns to after a bonus road
  // The file holds a single number, applied along y: -28 becomes the vector (0, -28, 0).
  EXPECT_EQ(engine::PhysicsWorld::Of(w)->Gravity(), (engine::Vec3{0, t.world.gravity, 0}));
  const engine::RenderSettings& rs = engine::RenderSettings::Of(w);
  EXPECT_EQ(rs.fog.start, t.world.fogStart);
  EXPECT_EQ(rs.fog.end, t.world.fogEnd);
  EXPECT_EQ(rs.bend.verticalBend, t.world.verticalBend);
  EXPECT_EQ(rs.bend.verticalBias, t.world.verticalBias);
  EXPECT_EQ(rs.bend.horizontalBend, t.world.horizontalBend);
  EXPECT_EQ(rs.bend.horizontalBias, t.world.horizontalBias);
  // Leaves the static lists at their initial values for tests that run later in the same process.
  bruvask::Modules::RestoreInitialValues();
}

}  // namespace
