// A pilot for screenshots, soaks and demos: answers every page with a tap on its
// button, so it plays run after run, and steers the hero on a script, set with
// BRUVASK_DEMO ("run": lanes and jumps; "jump": one jump, for a picture; "auto": looks
// ahead and dodges, to play long runs; "top": the same at the run's top speed;
// BRUVASK_PILOT_LOG logs its choices). Each run's
// length and score go to the log as it ends.
#pragma once

namespace engine {
class World;
}

namespace content {

// Adds the pilot to the scene when BRUVASK_DEMO asks for one.
void AddDemoPilotIfAsked(engine::World& world);

}  // namespace content
