// Where the mixed sound goes. A device back end pulls from the mixer on its own
// schedule (SDL's callback); the null back end plays to nowhere but keeps time, so
// headless runs see sounds end when they would have ended.
#pragma once

#include "engine/audio/mixer.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts feeding; the mixer outlives the back end.
  virtual bool Open(Mixer& mixer) = 0;
  virtual void Close() = 0;
  // Once a frame on the main thread, with real (unscaled) seconds: sound plays on
  // while the game is paused.
  virtual void Update(Mixer& /*mixer*/, float /*unscaledDt*/) {}
  virtual const char* Name() const = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  bool Open(Mixer&) override { return true; }
  void Close() override {}
  void Update(Mixer& mixer, float unscaledDt) override { mixer.Advance(unscaledDt); }
  const char* Name() const override { return "null"; }
};

}  // namespace engine
