// How the game state refers to what the scene owns: handles that go null when the
// scene destroys the object, so a state that outlives scenes can never dangle.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
struct Sprite;
}  // namespace engine

namespace bruvask {

using ObjectRef = engine::Ref<engine::GameObject>;
using TextRef = engine::Ref<engine::Text>;
using AudioSourceRef = engine::Ref<engine::AudioSource>;
// Clips are assets the content keeps alive for as long as anything may play them
// (sources hold plain pointers too); sprites are shared, as UI images hold them.
using AudioClipRef = const engine::AudioClip*;
using SpriteRef = std::shared_ptr<engine::Sprite>;

// Display data of one mission kind (content).
struct ListMissionsClass {
  SpriteRef icon;
  ObjectRef model;
};

// Display data of one challenge (content).
struct ListChallengeClass {
  std::string value;
  ObjectRef model;
};

}  // namespace bruvask
