// The pause card and the count-down before play resumes.
#include <memory>

#include "content/screens/screens.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/ui/pop_pause_game.h"

namespace content::screens {

using namespace engine;

// Builds two inactive full-screen layers under ui, the pause card and the count-down, and stores
// both on PageMainGame. PopPauseGame on the card is also given the count-down layer and the
// digit's template, which it needs to lead from one to the other. The template's looping animation
// is the clock: each turn lasts one second and ends in an event that calls UpdateValueCount.
void BuildPause(World& w, GameObject* ui, bruvask::PageMainGame& page) {
  // Pause, and the count-down before play resumes.
  Image* pauseBox = ui::CreateImage(ui, "mesPauseGame", Color{0, 0, 0, 0.5f});
  RT(pauseBox)->Stretch();
  Image* pausePanel = ui::CreateImage(pauseBox->gameObject(), "Panel", Color::Hex(0x1E2A4A), 26);
  RT(pausePanel)->Place({0.5f, 0.5f}, {0, 20}, {330, 300});
  auto* pausePop = pauseBox->gameObject()->AddComponent<bruvask::PopPauseGame>();
  pausePop->textSetting = Label(pausePanel->gameObject(), "TextSetting", "PAUSE", 32, {0.5f, 1}, {0, -44}, {300, 50});
  PageButton(pausePanel->gameObject(), "ButtonContinue", "", Color::Hex(0x43A047), {0.5f, 0.5f}, {0, 10},
             {220, 60}, pauseBox->gameObject(), "ButtonCloseClick");
  if (GameObject* l = pausePanel->gameObject()->FindChild("ButtonContinue")->FindChild("Label"))
    l->GetComponent<engine::Text>()->SetText(">");
  Button* home = PageButton(pausePanel->gameObject(), "ButtonHome", "", Color::Hex(0x546E7A), {0.5f, 0}, {0, 56},
                            {220, 52}, pauseBox->gameObject(), "ButtonHomeClick");
  // Relies on PageButton giving its button a child named Label that carries the Text.
  pausePop->textGoHome = home->gameObject()->FindChild("Label")->GetComponent<engine::Text>();
  pauseBox->gameObject()->SetActive(false);
  page.mesPauseGame = pauseBox->gameObject();

  Image* countBox = ui::CreateImage(ui, "mesCountTime", Color{0, 0, 0, 0.25f});
  RT(countBox)->Stretch();
  countBox->raycastTarget = false;
  auto* count = countBox->gameObject()->AddComponent<bruvask::PopTimeCount>();
  // With the digit centred at y -35, size 110 swollen 1.6 times is about 176 high and reaches up
  // to 53. The text above it ends at 100 - 25 = 75.
  count->pointShow = {0, -35, 0};
  // High enough that the digit, swelling to 1.6 times its size, stays clear of it.
  count->textStartIn = Label(countBox->gameObject(), "TextStartIn", "", 30, {0.5f, 0.5f}, {0, 100}, {400, 50});
  countBox->gameObject()->SetActive(false);
  page.mesCountTime = countBox->gameObject();
  // Linked here because the count-down layer is built after the card.
  pausePop->countTimeResume = countBox->gameObject();
  {
    // The counting label: it swells once a second, on unscaled time, and counts down.
    GameObject* tmpl = w.CreateTemplate("EffectCount");
    auto* rt = tmpl->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 160});
    Text* label = AddCentredText(tmpl, 110, Color::Hex(0xFFD54A));
    auto* counter = tmpl->AddComponent<bruvask::QeltoUpdateCountTime>();
    counter->myText = label;
    auto pulse = std::make_shared<AnimationClip>("CountPulse", 1.0f);
    pulse->Scale("", 0, {1.6f, 1.6f, 1}).Scale("", 0.25f, {1, 1, 1}).Scale("", 1.0f, {0.9f, 0.9f, 1});
    // The event sits on the clip's last moment, so the number changes just as the loop starts
    // again at the large size. The name must match the method on QeltoUpdateCountTime.
    pulse->Event(1.0f, "UpdateValueCount");
    auto* anim = tmpl->AddComponent<Animator>();
    // Keeps the count running while the game's time scale is zero.
    anim->useUnscaledTime = true;
    anim->AddState({"Count", pulse, 1, true});
    pausePop->effectCount = tmpl;
  }
}

}  // namespace content::screens
