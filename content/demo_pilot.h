// A pilot for screenshots and demos: taps play and steers the hero on a script,
// set with BRUVASK_DEMO ("run": lanes and jumps; "jump": one jump, for a picture;
// "auto": looks ahead and dodges, to play long runs; BRUVASK_PILOT_LOG logs its choices).
#pragma once

namespace engine {
class World;
}

namespace content {

// Adds the pilot to the scene when BRUVASK_DEMO asks for one.
void AddDemoPilotIfAsked(engine::World& world);

}  // namespace content
