// A tile of the hero and board chooser: a tap sends the tile's code to the page,
// then the tile lights up. Lit, its model is drawn on the "Default" layer in full
// colour and turns; unlit, it sits dimmed on "ZVB-Night" and stands still.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace engine {
class RawImage;
}

namespace bruvask {

class QeltoChangeImageClick : public engine::BehaviourT<QeltoChangeImageClick> {
 public:
  engine::Color colorFontButton = engine::Color::White();
  SpriteRef spriteFrontButton;
  engine::Color colorOriginButton = engine::Color::White();
  SpriteRef spriteOriginButton;
  std::string codeObject;
  engine::GameObject* pageTarget = nullptr;  // the page's "MainCamera", which takes the sends
  engine::GameObject* showModel = nullptr;   // the model drawn on the tile
  engine::RawImage* thumb = nullptr;         // where the tile's camera shows it
  engine::Color thumbLit = engine::Color::White();
  engine::Color thumbDim{0.55f, 0.58f, 0.66f, 1};

  static void RegisterMethods(engine::MethodTable<QeltoChangeImageClick>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoChangeImageClick>& r);
  static void DeclareNames(engine::NameUses<QeltoChangeImageClick>& n);
  void ButtonClick(const std::string& nameFunction);
  void OpenImageFront();
  void CloseImageFront();
  bool Lit() const { return lit_; }

 private:
  void Look(bool lit);
  bool lit_ = false;
};

}  // namespace bruvask
