// The game's sound effects and music, synthesized in code at start-up, and the pool
// of sources the effects play on. The loading scene publishes both into Modules.
#pragma once

#include <string_view>

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

constexpr const char* kAudioPoolName = "AudioPool";
constexpr int kAudioPoolSize = 8;
// Every clip is made at this rate; the mixer resamples to the device's.
constexpr int kSoundRate = 32000;

// Makes every clip once per process (later calls reuse them), sets the Modules clip
// fields, and fills Modules::audioSource from a kept-alive "AudioPool" object with
// kAudioPoolSize sources; a world that already has the pool keeps it.
void LoadSounds(engine::World& world);

// A clip by its Modules field name ("audioButton", ...) or one of the extra sounds
// other content plays itself ("audioCoin", "audioHorn"); null for an unknown name.
// Makes the clips if LoadSounds has not.
const engine::AudioClip* FindSound(std::string_view name);

}  // namespace content
