// The run on the plain track with real route pieces put in the hero's way: a
// segment built from the shipped route data takes the place of one plain segment
// ahead, so its barriers come at the hero, pass and retire like the route's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/route_builder.h"
#include "content/route_data.h"
#include "engine/core/world.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "tests/game/run/run_fixture.h"

namespace testing_support {

// The shipped route, read once per test program.
inline const content::RouteData& ShippedRoute() {
  static const content::RouteData data = content::LoadRouteData(content::RouteDataDir());
  return data;
}

// A barrier as the shipped route places it, moved to lane: the first placement of
// that kind, preferring one in shippedLane (walls carry their side with their
// lane). Rolls are taken out so the piece is always there.
inline content::BarrierPlacement ShippedPlacement(const std::string& kind, int lane, int shippedLane) {
  const content::BarrierPlacement* found = nullptr;
  for (const content::SegmentTemplate& s : ShippedRoute().segments)
    for (const content::BarrierPlacement& b : s.barriers) {
      if (b.kind != kind) continue;
      if (!found || (found->lane != shippedLane && b.lane == shippedLane)) found = &b;
    }
  if (!found) {
    ADD_FAILURE() << "the shipped route places no \"" << kind << "\"";
    content::BarrierPlacement none;
    none.kind = kind;
    return none;
  }
  content::BarrierPlacement b = *found;
  b.lane = lane;
  b.percentShow = 100;
  b.instead.clear();
  return b;
}

class RouteFixture : public RunFixture {
 protected:
  struct Piece {
    std::string kind;
    int lane = 0;
    float ahead = 40;  // world z of the piece's centre when placed
    int shippedLane = 2;  // the lane of the shipped placement to copy; 2: the same lane
  };

  bruvask::QeltoTerrainManager* Terrain() const {
    return Page()->gameObject()->GetComponent<bruvask::QeltoTerrainManager>();
  }

  // Builds one segment holding the pieces and swaps it into the chain for the
  // plain segment under the first piece. The pieces must lie ahead of the
  // segment the hero stands on.
  engine::GameObject* PlaceAhead(const std::vector<Piece>& pieces) {
    content::SegmentTemplate s;
    s.code = "T" + std::to_string(++placed_);
    engine::GameObject* old = PlainSegmentAt(pieces.front().ahead);
    if (!old) return nullptr;
    for (const Piece& p : pieces) {
      content::BarrierPlacement b = ShippedPlacement(p.kind, p.lane, p.shippedLane == 2 ? p.lane : p.shippedLane);
      b.z = p.ahead - old->Position().z;
      s.barriers.push_back(b);
    }
    return SwapIn(old, s);
  }

  // A shipped segment, every barrier shown, in place of the first plain segment
  // wholly ahead of the hero.
  engine::GameObject* PlaceShipped(const std::string& code) {
    const content::SegmentTemplate* found = ShippedRoute().Find(code);
    if (!found) {
      ADD_FAILURE() << "no shipped segment " << code;
      return nullptr;
    }
    content::SegmentTemplate s = *found;
    for (content::BarrierPlacement& b : s.barriers) {
      b.percentShow = 100;
      b.instead.clear();
    }
    s.coins.clear();
    s.coinsInstead.clear();
    for (engine::GameObject* e : Terrain()->listShowTerrain)
      if (e->Position().z - 15 >= 1) return SwapIn(e, s);
    ADD_FAILURE() << "no segment wholly ahead of the hero";
    return nullptr;
  }

  // The chain's segment at world z; it must lie wholly ahead of the hero.
  engine::GameObject* PlainSegmentAt(float z) {
    for (engine::GameObject* e : Terrain()->listShowTerrain) {
      const float c = e->Position().z;
      if (z >= c - 15 && z < c + 15) {
        if (c - 15 < 1) break;
        return e;
      }
    }
    ADD_FAILURE() << "no segment wholly ahead of the hero holds z " << z;
    return nullptr;
  }

  engine::GameObject* SwapIn(engine::GameObject* old, content::SegmentTemplate& s) {
    auto& chain = Terrain()->listShowTerrain;
    const size_t at = static_cast<size_t>(std::find(chain.begin(), chain.end(), old) - chain.begin());
    s.length = 30;
    engine::World& w = host->World();
    engine::GameObject* tmpl = content::BuildSegmentTemplate(w, s, "route test");
    engine::GameObject* seg = w.Instantiate(*tmpl, old->Parent());
    seg->SetLocalPosition(old->LocalPosition());
    old->SetActive(false);
    chain[at] = seg;
    auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
    info->GetStart();
    info->Restart(false);
    return seg;
  }

  // The barrier of a placed segment at index i, in placement order.
  static engine::GameObject* Barrier(engine::GameObject* seg, size_t i = 0) {
    auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
    return info->containDisplays->Children().at(i);
  }
  // The near end of a barrier, in world z.
  static float NearEnd(engine::GameObject* barrier) {
    return barrier->GetComponent<bruvask::QeltoBarrierManager>()->NearEnd();
  }

  // Steps frames until pred holds; false when it never did within maxFrames.
  bool FramesUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
  // Steps until the barrier's near end is at most z ahead of the hero.
  bool RunUntilNearEnd(engine::GameObject* barrier, float z, int maxFrames = 300) {
    return FramesUntil([&] { return NearEnd(barrier) <= z; }, maxFrames);
  }

 private:
  int placed_ = 0;
};

}  // namespace testing_support
