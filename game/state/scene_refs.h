// How the game state refers to what the scene owns: handles that go null when the
// scene destroys the object, so a state that outlives scenes can never dangle.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
class Sprite;
}  // namespace engine

namespace bruvask {

using ObjectRef = engine::Ref<engine::GameObject>;
using TextRef = engine::Ref<engine::Text>;
using AudioSourceRef = engine::Ref<engine::AudioSource>;
// Clips and sprites are shared assets that live as long as the content that loaded them.
using AudioClipRef = const engine::AudioClip*;
using SpriteRef = const engine::Sprite*;

// Display data of one mission kind (content).
struct ListMissionsClass {
  SpriteRef icon = nullptr;
  ObjectRef model;
};

// Display data of one challenge (content).
struct ListChallengeClass {
  std::string value;
  ObjectRef model;
};

}  // namespace bruvask
