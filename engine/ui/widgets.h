// Interactive UI elements: a button, a slider, and a pointer trigger that forwards
// press, held and release to methods by name (the game's touch surface uses it).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/name_contracts.h"
#include "engine/render/render_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Image;

class Button : public ComponentT<Button>, public PointerHandler, public NameBindings {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // null: the first graphic on the object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::shared_ptr<Sprite> pressedSprite;  // swapped in while pressed (images only)
  float pressedScale = 1;                 // e.g. 0.95 to sink a little while pressed
  std::vector<MethodBinding> onClick;
  std::vector<std::function<void()>> listeners;

  void AddClick(GameObject* target, std::string method, MethodArg argument = {});
  // What a click does, callable from code.
  void Click();
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerHeld(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPointerCancel(const PointerEvent& e) override;

  static void RegisterReferences(ReferenceList<Button>& r);
  void CheckNames(NameChecker& check, const std::string& who) const override;
  // Applies the normal, pressed or disabled look (the UI system calls it each frame).
  void RefreshLook();

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  std::vector<MethodBinding> clickBindings_;  // kept room for a click's copies
  std::vector<std::function<void()>> clickCalls_;
  Graphic* Target() const;
  RegistrySlot slot_;
  bool pressed_ = false;
  bool over_ = false;
  std::shared_ptr<Sprite> normalSprite_;
  bool spriteSwapped_ = false;
  Vec3 normalScale_{1, 1, 1};
  bool scaled_ = false;
};

class Slider : public ComponentT<Slider>, public PointerHandler, public NameBindings {
 public:
  bool interactable = true;
  Ref<RectTransform> fillRect;    // stretched from the left to the value
  Ref<RectTransform> handleRect;  // anchored at the value
  std::function<void(float)> onValueChanged;
  MethodBinding onValueChangedMethod;  // called with the value as a float

  float Value() const { return value_; }
  void SetValue(float v);  // clamps to 0..1, notifies on change
  void SetValueWithoutNotify(float v);

  bool WantsDrag() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  static void RegisterReferences(ReferenceList<Slider>& r);
  void CheckNames(NameChecker& check, const std::string& who) const override;
  // Puts the fill and handle at the value (the UI system calls it each frame).
  void RefreshVisuals();

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  void SetFromPointer(Vec2 screen);
  RegistrySlot slot_;
  float value_ = 0;
};

class PointerTrigger : public ComponentT<PointerTrigger>, public PointerHandler, public NameBindings {
 public:
  // Methods called on the target's behaviours; empty names are skipped.
  Ref<GameObject> target;
  std::string onDown, onHeld, onUp, onClick;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerHeld(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  static void RegisterReferences(ReferenceList<PointerTrigger>& r) { r.Add(&PointerTrigger::target); }
  void CheckNames(NameChecker& check, const std::string& who) const override;

 private:
  void Send(const std::string& method) const;
};

}  // namespace engine
