// Sound as mono float PCM with a name: what sources play and the mixer reads.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A shared asset: content makes clips (usually with the synthesizer) and keeps them
// for as long as anything may play them; sources hold plain pointers.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  size_t FrameCount() const { return samples_.size(); }
  // Seconds at pitch 1.
  float Length() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.0f; }
  std::span<const float> Samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
