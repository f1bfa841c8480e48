// Button looks and clicks, slider values, pointer triggers.
#include "engine/ui/widgets.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Live buttons and sliders are refreshed every frame, before the layout.
void Button::OnEffectiveChanged(bool effective) {
  // Adding creates the UI system if needed; removing only looks it up, so taking down a world does
  // not create one. The slot is shared by both calls and identifies the entry to remove.
  if (effective)
    UiSystem::Of(GetWorld()).buttons.Add(this, slot_);
  else if (auto* ui = GetWorld().GetSystem<UiSystem>())
    ui->buttons.Remove(slot_);
}

void Slider::OnEffectiveChanged(bool effective) {
  if (effective)
    UiSystem::Of(GetWorld()).sliders.Add(this, slot_);
  else if (auto* ui = GetWorld().GetSystem<UiSystem>())
    ui->sliders.Remove(slot_);
}

// Falls back to a graphic on the button's own object when none is assigned or the assigned one is
// gone.
Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::AddClick(GameObject* target, std::string method, MethodArg argument) {
  onClick.push_back({target, std::move(method), std::move(argument)});
}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  // The calls go from copies, as a click may destroy this button or change what it
  // calls. The copies live in buffers the button keeps between clicks (a click within
  // a click starts empty ones), so a tap in play allocates nothing.
  const Ref<Button> self(this);
  // Moving the buffers out leaves the members empty, so a nested click works on its own lists and
  // cannot overwrite the ones being iterated.
  std::vector<MethodBinding> bindings = std::move(clickBindings_);
  std::vector<std::function<void()>> calls = std::move(clickCalls_);
  bindings.assign(onClick.begin(), onClick.end());
  calls.assign(listeners.begin(), listeners.end());
  for (const auto& b : bindings) b.Invoke();
  for (const auto& f : calls)
    if (f) f();
  // The reference is empty if a call destroyed this button, and the members below must then not be
  // touched.
  if (!self) return;
  // Clearing drops what the copies hold on to but keeps the capacity for the next click.
  bindings.clear();
  calls.clear();
  clickBindings_ = std::move(bindings);
  clickCalls_ = std::move(calls);
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  pressed_ = true;
  // The press came from a hit on the button or something inside it, so the pointer counts as over
  // it until the first held event measures it.
  over_ = true;
  RefreshLook();
}

// Sliding off the rect shows the normal look and sliding back shows the pressed one again. This
// affects looks only; whether a release clicks is decided by the pointer routing.
void Button::OnPointerHeld(const PointerEvent& e) {
  if (!pressed_) return;
  const auto* rt = gameObject()->GetComponent<RectTransform>();
  over_ = rt && rt->ContainsScreenPoint(e.position);
  RefreshLook();
}

// Not guarded by interactable, so a button disabled during a press still leaves the pressed state.
// It comes before the click, whose calls therefore find the normal look restored.
void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  over_ = false;
  RefreshLook();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) Click();
}

void Button::OnPointerCancel(const PointerEvent&) {
  pressed_ = false;
  over_ = false;
  RefreshLook();
}

// Runs every frame as well as on pointer events, so it must be repeatable. The sprite and scale
// are saved and swapped only when the state flips, guarded by spriteSwapped_ and scaled_.
void Button::RefreshLook() {
  Graphic* g = Target();
  const bool down = pressed_ && over_ && interactable;
  if (g) g->SetTint(!interactable ? disabledColor : down ? pressedColor : normalColor);
  if (Image* img = pressedSprite ? dynamic_cast<Image*>(g) : nullptr) {
    if (down && !spriteSwapped_) {
      // Without the flag, a second pass while held would save the pressed sprite as the normal
      // one.
      normalSprite_ = img->sprite;
      img->sprite = pressedSprite;
      spriteSwapped_ = true;
    } else if (!down && spriteSwapped_) {
      img->sprite = normalSprite_;
      spriteSwapped_ = false;
    }
  }
  if (pressedScale != 1) {
    if (down && !scaled_) {
      // The saved scale is put back as it was. With pressedScale 0.9 and no flag, a held button
      // would shrink to 0.9, then 0.81, and so on each frame.
      normalScale_ = gameObject()->LocalScale();
      gameObject()->SetLocalScale(normalScale_ * pressedScale);
      scaled_ = true;
    } else if (!down && scaled_) {
      gameObject()->SetLocalScale(normalScale_);
      scaled_ = false;
    }
  }
}

void Button::RegisterReferences(ReferenceList<Button>& r) {
  r.Add(&Button::targetGraphic);
  r.Add(&Button::onClick);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp01(v);
  RefreshVisuals();
}

void Slider::SetValue(float v) {
  v = Clamp01(v);
  // Compared after clamping, so asking for 1.4 at value 1 notifies nobody.
  if (v == value_) return;
  value_ = v;
  // The rects are updated before the callbacks, which thus see the slider already in its new
  // state.
  RefreshVisuals();
  if (onValueChanged) onValueChanged(value_);
  if (onValueChangedMethod.target) {
    // A copy carries the value, leaving the argument stored in the binding unchanged.
    MethodBinding b = onValueChangedMethod;
    b.argument = value_;
    b.Invoke();
  }
}

void Slider::RefreshVisuals() {
  if (RectTransform* f = fillRect.Get()) {
    // The fill spans from the left edge to the value: at 0.25 it covers the first quarter of its
    // parent, with no extra size.
    f->SetAnchors({0, 0}, {value_, 1});
    f->SetSizeDelta({0, 0});
    f->SetAnchoredPosition({0, 0});
  }
  if (RectTransform* h = handleRect.Get()) {
    // Both x anchors are equal, so the handle's width comes from its size delta, which is left
    // alone here.
    h->SetAnchors({value_, 0}, {value_, 1});
    h->SetAnchoredPosition({0, 0});
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  const auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt || !interactable) return;
  Rect r = rt->LocalRect();
  if (r.width <= 0) return;
  Vec2 local = rt->ScreenToLocal(screen);
  // The local origin is the pivot, so the rect's left edge is subtracted first: with width 200 and
  // a centred pivot, r.x is -100, and a point at 50 gives 150 / 200 = 0.75. Points beyond the ends
  // are clamped by SetValue.
  SetValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

void Slider::RegisterReferences(ReferenceList<Slider>& r) {
  r.Add(&Slider::fillRect);
  r.Add(&Slider::handleRect);
  r.Add(&Slider::onValueChangedMethod);
}

// An empty name means the event is unused. Without a target, the trigger's own object takes the
// message.
void PointerTrigger::Send(const std::string& method) const {
  if (method.empty()) return;
  GameObject* g = target.Get();
  if (!g) g = gameObject();
  if (g->SendMessage(method)) return;
  // A failed send is reported differently for a hidden object, where the method may well exist.
  if (g->ActiveInHierarchy())
    ReportMissingMethod("UI: no behaviour on " + g->Name() + " has the method " + method);
  else
    Log::Error("UI: " + g->Name() + " is hidden and cannot take " + method);
}

void PointerTrigger::CheckNames(NameChecker& check, const std::string& who) const {
  // Resolves the target as Send does, so the names are checked on the object that would be called.
  const GameObject* g = target.Get() ? target.Get() : gameObject();
  for (const std::string* m : {&onDown, &onHeld, &onUp, &onClick}) check.Method(g, *m, who);
}

namespace {
// A binding names a method on an object; without the object a press does nothing.
void CheckBinding(const MethodBinding& b, NameChecker& check, const std::string& who) {
  // An empty method marks a binding that was never set, which is no problem to report.
  if (b.method.empty()) return;
  if (!b.target.Get()) check.Problem(who + " calls " + b.method + " on no object");
  check.Method(b.target.Get(), b.method, who);
}
}  // namespace

void Button::CheckNames(NameChecker& check, const std::string& who) const {
  for (const MethodBinding& b : onClick) CheckBinding(b, check, who + " (click)");
}

void Slider::CheckNames(NameChecker& check, const std::string& who) const {
  CheckBinding(onValueChangedMethod, check, who + " (value changed)");
}

void PointerTrigger::OnPointerDown(const PointerEvent&) { Send(onDown); }
// Sent on each frame the press is held, starting after the frame of the press, so the method runs
// repeatedly until release or cancel.
void PointerTrigger::OnPointerHeld(const PointerEvent&) { Send(onHeld); }
void PointerTrigger::OnPointerUp(const PointerEvent&) { Send(onUp); }
void PointerTrigger::OnPointerClick(const PointerEvent&) { Send(onClick); }

}  // namespace engine
