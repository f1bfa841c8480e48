// The reminder of the main game, with its week: which days may carry one and at what time.
#pragma once

namespace engine {
class World;
}

namespace content {

void BuildReminder(engine::World& w);

}  // namespace content
