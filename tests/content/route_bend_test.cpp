// Every piece of every shipped segment is split finely enough for the world bend: no
// triangle edge, in the segment's own frame, runs further along x or z than the
// cell the road is split to, so nothing long cuts straight under the bent road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/route_builder.h"
#include "content/route_data.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {

using engine::Vec3;

TEST(RouteBend, NoPieceRunsLongerThanTheRoadsCell) {
  const content::RouteData d = content::LoadRouteData(content::RouteDataDir());
  engine::World w;
  w.MakeCurrent();
  std::vector<std::string> longPieces;
  size_t checked = 0;
  for (const content::SegmentTemplate& s : d.segments) {
    engine::GameObject* seg = content::BuildSegmentTemplate(w, s, "segments.json");
    const engine::Mat4 toSegment = seg->WorldToLocal();
    std::vector<engine::MeshRenderer*> renderers;
    seg->GetComponentsInChildren(renderers, true);
    checked += renderers.size();
    for (const engine::MeshRenderer* r : renderers) {
      const engine::Mat4 m = toSegment * r->gameObject()->LocalToWorld();
      const auto& v = r->mesh->Vertices();
      const auto& idx = r->mesh->Indices();
      float run = 0;
      for (size_t t = 0; t + 2 < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
          const Vec3 a = m.MultiplyPoint(v[idx[t + e]].position);
          const Vec3 b = m.MultiplyPoint(v[idx[t + (e + 1) % 3]].position);
          run = std::max(run, std::max(std::fabs(a.x - b.x), std::fabs(a.z - b.z)));
        }
      if (run > content::kBendCell + 1e-3f)
        longPieces.push_back(s.code + " " + r->gameObject()->Name() + " (" + std::to_string(run) + ")");
    }
  }
  EXPECT_GT(checked, 1000u) << "every segment's pieces were looked at";
  std::string list;
  for (size_t i = 0; i < longPieces.size() && i < 12; ++i) list += "\n  " + longPieces[i];
  EXPECT_TRUE(longPieces.empty()) << longPieces.size() << " pieces run longer than a cell:" << list;
}

}  // namespace
