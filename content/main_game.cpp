// The "MainGame" scene: the plain route, the characters, the camera rig and the
// screens (content/screens/, one builder each). Names are the ones the game looks
// up: "containMainGame", "CamContent" (page, camera follow, route streamer, camera
// animator), "TextGuide", "ArrowGuide", "IconItemBuy", "MainCamera" under each page root.
#include "content/main_game.h"

#include <memory>
#include <string>
#include <vector>

#include "content/adverts.h"
#include "content/characters.h"
#include "content/demo_pilot.h"
#include "content/dressing.h"
#include "content/missions_content.h"
#include "content/power_ups.h"
#include "content/reminder.h"
#include "content/route_builder.h"
#include "content/screens/screens.h"
#include "content/tuning.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/run/page/page_main_game.h"
#include "game/state/modules.h"
#include "game/ui/qelto_load_manager.h"

namespace content {

using namespace engine;
using bruvask::Modules;

namespace {

// BuildMainGame makes this many pieces. With six buildings on each, the plain route has 36
// buildings, numbered 0 to 35.
constexpr int kSegments = 6;
constexpr float kSegmentLength = screens::kPlainSegmentLength;

// A straight piece of route: the route's road with posts along its fences, and
// buildings on both sides.
void BuildSegment(World& w, GameObject* seg, int index) {
  BuildRoad(w, seg, kSegmentLength);
  // Posts start 2 units in from the piece's near end and stand 5 apart on both sides. Their centre
  // height of 1.3 is half of their 2.6, which puts the foot at road level.
  for (int side = -1; side <= 1; side += 2)
    for (float z = -kSegmentLength / 2 + 2; z < kSegmentLength / 2; z += 5)
      RoutePiece(w, seg, "FencePost", {static_cast<float>(side) * kSideFenceX, 1.3f, z}, {0.5f, 2.6f, 0.5f},
                 0x516174);
  for (int side = -1; side <= 1; side += 2)
    for (int b = 0; b < 3; ++b) {
      // A running number for the building, different for each one in the route. Size, distance and
      // colour derive from it instead of from chance, so the street looks the same on each run.
      // Piece 2, middle row, left side gives 2 * 6 + 1 * 2 + 0 = 14.
      int k = index * 6 + b * 2 + (side > 0 ? 1 : 0);
      // Steps through nine heights from 7 to 20.6 without neighbouring numbers matching: for k =
      // 14, (98 + 3) % 9 is 2, so h = 7 + 3.4 = 10.4.
      float h = 7 + static_cast<float>((k * 7 + 3) % 9) * 1.7f;
      float x = static_cast<float>(side) * (20 + static_cast<float>(k % 3));
      float z = -kSegmentLength / 2 + 5 + static_cast<float>(b) * 10;
      BuildBuilding(w, seg, {x, h, z}, 8.6f, side, BuildingColour(static_cast<unsigned>(k)));
    }
}

}  // namespace

// Shared by the sky's middle colour and the fog, so distant road and buildings fade into the sky
// without a visible edge. Change it here for both.
constexpr unsigned kHorizon = 0xD8EEFB;

void SetCitySky(World& w) {
  RenderSettings::Of(w).skybox = MakeGradientSky(Color::Hex(0x3B86E8), Color::Hex(kHorizon), Color::Hex(0xC4E3F6));
}

// Only the sun hangs under root. The sky, ambient light, fog and bend are written to the world's
// render settings and so are not tied to that object.
void BuildCityLight(World& w, GameObject* root) {
  GameObject* sun = w.CreateObject("Sun", root);
  sun->SetLocalRotation(Quat::Euler(48, -30, 0));
  sun->AddComponent<Light>()->intensity = 0.8f;
  SetCitySky(w);
  RenderSettings& rs = RenderSettings::Of(w);
  const Color horizon = Color::Hex(kHorizon);
  rs.ambient = Color{0.58f, 0.6f, 0.66f};
  rs.fog.color = horizon;
  const WorldTuning& tune = GameTuning().world;
  rs.fog.start = tune.fogStart;
  rs.fog.end = tune.fogEnd;
  rs.bend.verticalBend = tune.verticalBend;
  rs.bend.verticalBias = tune.verticalBias;
  rs.bend.horizontalBend = tune.horizontalBend;
  rs.bend.horizontalBias = tune.horizontalBias;
}

void BuildMainGame(World& w) {
  PhysicsWorld::Of(w)->SetGravity({0, GameTuning().world.gravity, 0});
  // The layers are named before the templates and the route are built, so code further down can
  // refer to them.
  Layers::Define("ZVB-Terrain");
  Layers::Define("ZVB-Barrier");
  Layers::Define("ZVB-Hero");
  Layers::Define("ZVB-Night");

  Characters chars = BuildCharacterTemplates(w, screens::PaintSaleBadge());
  // assign replaces the previous contents of these static lists, so building the scene again
  // leaves no heroes or boards from an earlier build in them.
  Modules::listHeroUse.assign(chars.heroes.begin(), chars.heroes.end());
  Modules::listSkisUse.assign(chars.boards.begin(), chars.boards.end());
  for (GameObject* board : chars.boards) AddBoardPlacement(board);

  GameObject* root = w.CreateObject("containMainGame");
  root->AddComponent<bruvask::QeltoCheckActiveMain>();  // the route's pool shows with the main page

  BuildCityLight(w, root);

  // The plain route, streamed by the camera's route manager.
  GameObject* route = w.CreateObject("Route", root);
  std::vector<GameObject*> segments;
  for (int i = 0; i < kSegments; ++i) {
    GameObject* seg = w.CreateObject("Segment" + std::to_string(i), route);
    BuildSegment(w, seg, i);
    // Pieces start hidden. They go to the camera rig in index order, and showing them is left to
    // the streaming.
    seg->SetActive(false);
    segments.push_back(seg);
  }

  // Needs the finished segments and characters, and yields the page that the screen builders below
  // fill in, so it has to stand between the two.
  bruvask::PageMainGame* page = screens::BuildCameraRig(w, root, segments, chars);

  Canvas* canvas = ui::CreateCanvas(w, "CanvasMainGame", 0, 0);
  canvas->gameObject()->SetParent(root);
  GameObject* ui = canvas->gameObject();
  const screens::ScreenIcons icons = screens::PaintScreenIcons();
  screens::BuildTouchSurface(ui, *page);
  screens::BuildMenu(ui, *page, icons);
  screens::BuildHud(ui, *page, icons);
  BuildPowerUps(w, ui, *page);
  screens::BuildSaveMe(ui, *page, icons);
  screens::BuildPause(w, ui, *page);
  screens::BuildSettings(ui, *page, BuildCurvedWorld(w));
  screens::BuildAddPointEffect(w, *page);
  PoolAddPointEffects(w, *page);
  screens::BuildBonusFirst(ui, *page);
  screens::BuildRewardBoxes(ui, *page, icons);
  screens::BuildResults(w, *page, icons);
  screens::BuildHeroChooser(w, *page, icons);
  screens::BuildShop(w, *page, icons);
  screens::BuildMysteryBox(w, *page, icons);
  // Comes before the missions screen so that the item, letter and bonus lists are filled by then.
  // A bad offer file throws from here, and nothing in this function catches it, so the build of
  // the scene stops at this point.
  BuildMissionContent(w);
  screens::BuildMissions(ui, *page);
  screens::BuildSaveWarning(w, root);
  BuildAdverts(w);
  BuildReminder(w);

  DressMainGame(w, root, page->gameObject(), chars.hero);
  // Switched on only after the screens and the dressing are in place, so whatever the page starts
  // on activation finds them built.
  page->gameObject()->SetActive(true);
  AddDemoPilotIfAsked(w);
}

}  // namespace content
