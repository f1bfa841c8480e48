// Segment models from the route data: the road, the barriers of each kind with
// their colliders and contact data, the coin rows and the buildings along the
// sides, as templates the segment pool copies.
#pragma once

#include <string>

#include "content/route_data.h"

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
