// One segment from the route data, rolled as in play, under the game's light and fog.
#include "content/segment_view.h"

#include <cstdlib>
#include <string>

#include "content/main_game.h"
#include "content/route_builder.h"
#include "content/route_data.h"
#include "content/tuning.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/state/modules.h"

namespace content {

// Unknown segment codes are logged and replaced by the first segment, so the scene still shows
// something.
void BuildSegmentView(engine::World& w) {
  // These are static fields shared with the rest of the game, so the values outlast this function.
  bruvask::Modules::statusGame = bruvask::StatusGame::play;
  bruvask::Modules::gameGuide = "NO";
  bruvask::Modules::rangeShowCoin = 1000;  // every coin popped in
  const RouteData& data = CityRoute();
  const char* want = std::getenv("BRUVASK_SEGMENT");
  // An unset variable takes the first segment without a lookup, so a null here means the variable
  // was set and its text can go into the message.
  const SegmentTemplate* s = want ? data.Find(want) : &data.segments.front();
  if (!s) {
    engine::Log::Error(std::string("no segment \"") + want + "\"");
    s = &data.segments.front();
  }
  engine::GameObject* seg = w.Instantiate(*BuildSegmentTemplate(w, *s, data.file));
  auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
  info->GetStart();
  // Half the length plus 2: a segment 60 long gets z = 32, so one centred on its origin would
  // begin at z = 2.
  seg->SetPosition({0, 0, 0.5f * s->length + 2});
  info->Restart(false);

  BuildCityLight(w, nullptr);

  engine::GameObject* cam = w.CreateObject("Camera");
  auto* camera = cam->AddComponent<engine::Camera>();
  const CameraTuning& tune = GameTuning().camera;
  camera->fieldOfView = tune.fieldOfView;
  camera->farClip = tune.farClip;
  const char* view = std::getenv("BRUVASK_SEGMENT_VIEW");
  // The null test must come first, because a std::string cannot be built from a null pointer.
  if (view && std::string(view) == "run") {
    // Where the run's camera sits behind the hero.
    cam->SetLocalPosition(tune.runPoint);
    cam->SetLocalEulerAngles(tune.runAngle);
  } else {
    cam->SetLocalPosition({-9, 21, -9});
    cam->SetLocalEulerAngles({45, 28, 0});
  }
}

}  // namespace content
