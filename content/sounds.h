// The game's sound effects and music, synthesized in code while the loading scene
// runs, and the pool of sources the effects play on. The loading scene publishes
// both into Modules.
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

// The same, spread over the loading scene's frames so none of it holds up the first
// one. StartSounds makes the pool and publishes the clips already made, and no more.
// MakeSoundsUpTo makes clips in a fixed order, a loop a note at a time, until that
// share (0 to 1) of all the work is done, publishing each clip into Modules once it
// is whole (never a part-made one: the audio thread may read it at once). True once
// every clip is made and published.
void StartSounds(engine::World& world);
bool MakeSoundsUpTo(float share);
// The share of the work done so far, 0 to 1.
float SoundsMadeShare();

// A clip by its Modules field name ("audioButton", ...) or one of the extra sounds
// other content plays itself ("audioCoin", "audioHorn"); null for an unknown name.
// Makes that clip now if it is not made yet (a loop part made is finished).
const engine::AudioClip* FindSound(std::string_view name);

}  // namespace content
