// A scene that shows one route segment by itself, for looking at each piece.
#pragma once

namespace engine {
class World;
}

namespace content {

constexpr const char* kSegmentViewScene = "SegmentView";

// BRUVASK_SEGMENT names the code (default the catalogue's first); BRUVASK_SEGMENT_VIEW
// "run" looks from the hero's camera, anything else from high at the side.
void BuildSegmentView(engine::World& world);

}  // namespace content
