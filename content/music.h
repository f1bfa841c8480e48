// The game's two music loops, written as notes for the engine's sequencer: the
// menu-and-run track and the faster bonus-road track. Both loop without a seam.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

// 16 bars at 124 beats a minute in C major: bass, chord stabs, a soft pad, a lead
// with an echo, and light drums; the last bar's fill leads back into the first.
engine::AudioClipPtr MakeMusicLoop();
// 8 bars at 140 beats a minute: pumping bass, running arpeggios, four-on-the-floor.
engine::AudioClipPtr MakeBonusRoadLoop();

}  // namespace content
