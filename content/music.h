// The game's two music loops, written as notes for the engine's sequencer: the
// menu-and-run track and the faster bonus-road track. Both loop without a seam.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace content {

enum class MusicLoop {
  // 16 bars at 124 beats a minute in C major: bass, chord stabs, a soft pad, a lead
  // with an echo, and light drums; the last bar's fill leads back into the first.
  Main,
  // 8 bars at 140 beats a minute: pumping bass, running arpeggios, four-on-the-floor.
  BonusRoad,
};

// Makes one loop a piece at a time, so the loading scene can spread it over its
// frames. The parts are rendered one after another into one reused buffer and
// mixed into the loop as each is finished, so only two loop-long buffers are ever
// alive. Work is counted in frames of a plain note rendered: a piece's work is about
// what it costs in time.
class MusicLoopMaker {
 public:
  explicit MusicLoopMaker(MusicLoop loop);
  ~MusicLoopMaker();
  MusicLoopMaker(const MusicLoopMaker&) = delete;
  MusicLoopMaker& operator=(const MusicLoopMaker&) = delete;

  // Works in whole pieces (one note, or one part's filtering and mix) until `work`
  // more has been done or the loop is made; true once it is. Step(0) does nothing.
  bool Step(size_t work);
  bool Done() const;
  size_t WorkDone() const;
  // All the work the loop takes, known before any is done.
  size_t TotalWork() const;
  // The made loop (null before Done); the maker gives it up.
  engine::AudioClipPtr TakeClip();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole loop at once.
engine::AudioClipPtr MakeMusicLoop();
engine::AudioClipPtr MakeBonusRoadLoop();

}  // namespace content
