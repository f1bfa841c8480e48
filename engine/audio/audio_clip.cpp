// Audio clip construction.
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  // A bad rate is replaced along with dropping the samples, so the clip keeps a positive rate and
  // its length is 0 / 22050 = 0 seconds.
  if (sampleRate_ <= 0) {
    Log::Error(LogLine("audio clip ", name_, ": sample rate ", sampleRate, " is not positive; made silent"));
    sampleRate_ = 22050;
    samples_.clear();
  }
}

}  // namespace engine
