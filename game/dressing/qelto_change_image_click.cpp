/*
 * Switches a chooser tile between its lit and dimmed looks and passes taps on to the page. Opening
 * and closing both go through Look, which sets the image, thumbnail and model together. Nothing
 * here runs at start, so a tile keeps its scene look until the first call.
 */
#include "game/dressing/qelto_change_image_click.h"

#include "engine/core/game_object.h"
#include "engine/core/name_contracts.h"
#include "engine/ui/image.h"
#include "game/dressing/scene_dressing.h"
#include "game/state/modules.h"

namespace bruvask {

void QeltoChangeImageClick::RegisterMethods(engine::MethodTable<QeltoChangeImageClick>& t) {
  t.Add("ButtonClick", &QeltoChangeImageClick::ButtonClick);
  t.Add("OpenImageFront", &QeltoChangeImageClick::OpenImageFront);
  t.Add("CloseImageFront", &QeltoChangeImageClick::CloseImageFront);
}

void QeltoChangeImageClick::RegisterReferences(engine::ReferenceList<QeltoChangeImageClick>& r) {
  r.Add(&QeltoChangeImageClick::pageTarget);
  r.Add(&QeltoChangeImageClick::showModel);
  r.Add(&QeltoChangeImageClick::thumb);
}

void QeltoChangeImageClick::DeclareNames(engine::NameUses<QeltoChangeImageClick>& n) {
  // The scene binds hero tiles to the one and board tiles to the other.
  n.MaySend("ButtonHeroClick", [](const QeltoChangeImageClick& c) { return c.pageTarget; });
  n.MaySend("ButtonSkisClick", [](const QeltoChangeImageClick& c) { return c.pageTarget; });
}

// The send comes before the lighting, so if the page darkens tiles while handling it, the tapped
// one still ends up lit.
void QeltoChangeImageClick::ButtonClick(const std::string& nameFunction) {
  if (pageTarget) pageTarget->SendMessage(nameFunction, codeObject);
  OpenImageFront();
}

void QeltoChangeImageClick::OpenImageFront() { Look(true); }
void QeltoChangeImageClick::CloseImageFront() { Look(false); }

void QeltoChangeImageClick::Look(bool lit) {
  lit_ = lit;
  if (auto* img = gameObject()->GetComponent<engine::Image>()) {
    const SpriteRef& sprite = lit ? spriteFrontButton : spriteOriginButton;
    // A look with no sprite keeps the picture already there; the colour changes either way.
    if (sprite) img->sprite = sprite;
    img->color = lit ? colorFontButton : colorOriginButton;
  }
  if (thumb) thumb->color = lit ? thumbLit : thumbDim;
  // The image and thumbnail are done by now, so a tile without a model still lights and dims.
  if (!showModel) return;
  Modules::SetLayer(showModel, lit ? "Default" : "ZVB-Night", true);
  if (auto* turn = showModel->GetComponent<QeltoRotateZModels>()) lit ? turn->StartRotate() : turn->StopRotate();
}

}  // namespace bruvask
