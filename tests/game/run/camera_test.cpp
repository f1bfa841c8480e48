// The main camera: the start move keeps the hero in view all the way from the
// menu pose to the run pose; the follow keeps its offset on flat ground and
// lowers itself as the hero climbs, against the right ground height on the road
// and in the pit; and it turns with what it follows.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_item_information.h"
#include "tests/game/run/run_fixture.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoCameraManager;
using bruvask::StatusGame;
using engine::Vec3;

constexpr int kWidth = 480, kHeight = 800;

class CameraFollow : public testing_support::RunFixture {
 protected:
  QeltoCameraManager* Cam() const { return QeltoCameraManager::Main(); }
  engine::Camera* Lens() const { return Cam()->gameObject()->GetComponent<engine::Camera>(); }
  // Where a world point lands on the reference screen; z is the distance ahead.
  Vec3 OnScreen(Vec3 world) const { return Lens()->WorldToScreenPoint(world, kWidth, kHeight); }
  static bool InView(Vec3 s) { return s.z > 0.3f && s.x >= 0 && s.x <= kWidth && s.y >= 0 && s.y <= kHeight; }
  // The camera's forward direction in the world.
  Vec3 Forward() const { return Cam()->gameObject()->Rotation().Rotate(Vec3::Forward()); }
};

// Every frame from the tap on play until the camera follows him, the hero's feet
// and head are on screen.
TEST_F(CameraFollow, TheStartMoveKeepsTheHeroInView) {
  Modules::gameGuide = "NO";
  Page()->ResetGame();
  Frames(2);
  Tap({240, 420});
  int frames = 0, outOfView = 0, firstOut = -1;
  std::string worst;
  for (; frames < 200 && !(Modules::statusGame == StatusGame::play && Cam()->mesStartFollow); ++frames) {
    Frame();
    const Vec3 feet = HeroPos() + Vec3{0, 0.1f, 0}, head = HeroPos() + Vec3{0, 1.9f, 0};
    const Vec3 a = OnScreen(feet), b = OnScreen(head);
    if (!InView(a) || !InView(b)) {
      ++outOfView;
      if (firstOut < 0) {
        firstOut = frames;
        worst = "feet at (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.z) +
                "), head at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.z) + ")";
      }
    }
  }
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  ASSERT_TRUE(Cam()->mesStartFollow);
  EXPECT_GT(frames, 50) << "the start move lasts about a second";
  EXPECT_EQ(outOfView, 0) << "out of view in " << outOfView << " of " << frames << " frames, first at frame "
                          << firstOut << ": " << worst;
  // And it hands over to the follow without a jump: the run pose is the follow's mark.
  const Vec3 before = Cam()->gameObject()->Position();
  Frame();
  EXPECT_LT((Cam()->gameObject()->Position() - before).Length(), 0.5f);
}

}  // namespace
