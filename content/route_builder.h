// Segment models from the route data: the road, the barriers of each kind with
// their colliders and contact data, the coin rows and the buildings along the
// sides, as templates the segment pool copies.
#pragma once

#include <string>
#include <vector>

#include "content/barrier_looks.h"
#include "content/route_data.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace bruvask {
class QeltoCreatePoolTerrains;
}  // namespace bruvask

namespace content {

// The x of a lane's centre.
constexpr float kLaneWidth = 5;
// The x of the side fences beyond the outer lanes, each side of the middle.
constexpr float kSideFenceX = 8.6f;
// The top of the road, and of the pit's floor below it (the under level).
constexpr float kRoadTop = 0;
constexpr float kPitFloorTop = -22;

// The longest cell of a piece's faces along x and z. The world bend curves a piece
// only at its vertices, so the road and everything long on it (rails, kerbs, walls,
// trains, tunnels, buildings) split to this one length and bend together; a 30-unit
// segment splits in six, fine enough that the straight run between two vertices
// stays within a few hundredths of the curve at the strongest bend the city uses.
constexpr float kBendCell = 5;

// The collider of a side fence beyond an outer lane. The fence is low enough to
// see over, but its collider reaches from below the pit floor to far above any
// jump or flight, so a swipe past an outer lane meets it at every height.
void AddSideBarrierCollider(engine::GameObject* fence);

// The road of a segment len long: the slab the hero runs on, the track bed, the
// kerbs, the side fences with their colliders, and each lane's rails and sleepers.
void BuildRoad(engine::World& w, engine::GameObject* seg, float len);
// The same road in a scene's own colours (look: "station", "market", "docks"; "" the plain city's).
void BuildRoad(engine::World& w, engine::GameObject* seg, float len, const std::string& look);

// A plain box of the route's look, split for the world bend, tinted hex.
engine::GameObject* RoutePiece(engine::World& w, engine::GameObject* parent, const char* name, engine::Vec3 pos,
                               engine::Vec3 size, unsigned hex);

// The hot-air balloon's look (envelope, bands, ropes, basket), about 7 units tall with
// its basket's floor at parent's origin: the pickup on the route and the one he rides.
void BuildBalloonModel(engine::World& w, engine::GameObject* parent);
// The balloon's basket floor above the feet of the one who holds its ropes.
constexpr float kBalloonBasketAbove = 2.4f;

// The city's building colours, k wrapping round them.
unsigned BuildingColour(unsigned k);
// A building beside the route on side (-1 left, 1 right): base holds its x, height
// and z; depth is its length along the route. Roofed, with window bands on the face
// toward the route.
void BuildBuilding(engine::World& w, engine::GameObject* parent, engine::Vec3 base, float depth, int side,
                   unsigned hex);

// The pooled sky pickups laid in lanes while the hero flies: a coin, and a power-up
// of the given kind, each a collectable flagged as floating, built hidden under parent.
engine::GameObject* BuildSkyCoin(engine::World& w, engine::GameObject* parent);
engine::GameObject* BuildSkyItem(engine::World& w, engine::GameObject* parent, bruvask::TypeItems kind);

// Builds one segment template. file names the data in errors.
engine::GameObject* BuildSegmentTemplate(engine::World& w, const SegmentTemplate& s, const std::string& file);

// Checks a built segment: its code, its coin containers, every collider on the
// terrain or barrier layer, every barrier part tied to its barrier, ramps carrying
// their "CollRoad1" part. Throws RouteDataError naming file and segment.
void ValidateSegmentObject(const engine::GameObject& seg, const std::string& code, const std::string& file);

// The segment pool for this data: one template per code, the scenes' code lists,
// on a new "PoolTerrains" object. The pool builds itself once CallStart is called.
bruvask::QeltoCreatePoolTerrains* CreateRoutePool(engine::World& w, const RouteData& data);

}  // namespace content
