// By-name contracts. Much of the game reaches its code and objects by a name: methods
// a behaviour schedules on itself or sends to another object, button and pointer
// bindings, animation events, children and paths looked up at run time. A wrong name
// compiles, and only fails when a player reaches it. So every such name is stated
// where the code is (bindings carry theirs; a behaviour class declares its own next to
// its method table), and CheckNameContracts walks a built scene, templates included,
// and lists every name that would not resolve.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/method.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class World;

// Collects the names that do not resolve while a scene is walked. `who` says where a
// name comes from, e.g. "QeltoHeroManager on Hero001".
class NameChecker {
 public:
  // Some behaviour on `target` has the method in its table. A null target is not
  // checked: the object the name is meant for is not in this scene.
  void Method(const GameObject* target, std::string_view method, const std::string& who);
  // `under` has a descendant of that name (depth first), or the '/'-path of children.
  void Child(const GameObject* under, std::string_view name, const std::string& who);
  void Path(const GameObject* under, std::string_view path, const std::string& who);
  // A state machine on `target` has a transition on the trigger. An object without
  // one is not checked: setting a trigger there does nothing, by design.
  void Trigger(const GameObject* target, std::string_view trigger, const std::string& who);
  void Problem(std::string line) { problems_.push_back(std::move(line)); }
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

// Components that call methods or find objects by name (buttons, pointer triggers,
// animators) implement this to state their names.
class NameBindings {
 public:
  virtual ~NameBindings() = default;
  virtual void CheckNames(NameChecker& check, const std::string& who) const = 0;
};

// Components that take triggers by name (state machines) say which they know.
class TriggerTaker {
 public:
  virtual ~TriggerTaker() = default;
  virtual bool TakesTrigger(std::string_view trigger) const = 0;
};

// "QeltoHeroManager on containMainGame/Hero001": what a problem line names.
std::string DescribeComponent(const Component& c);
std::string ObjectPath(const GameObject* g);

// The object a declared target resolves to, from whatever the field holds.
inline const GameObject* ObjectOf(const GameObject* g) { return g; }
const GameObject* ObjectOf(const Component* c);
template <typename T>
const GameObject* ObjectOf(const Ref<T>& r) {
  return ObjectOf(r.Get());
}

// The list of one class's by-name uses, filled once from its DeclareNames.
class NameUseList {
 public:
  using Resolve = std::function<const GameObject*(const Behaviour&)>;
  using Custom = std::function<void(const Behaviour&, NameChecker&, const std::string&)>;
  enum class Kind { Invoke, Send, MaySend, Child, Path, Trigger, Custom };
  struct Use {
    Kind kind;
    std::string name;
    Resolve object;  // the send's target or the search's root; empty for Invoke
    Custom custom;
  };

  void Add(Use u);
  const std::vector<Use>& Uses() const { return uses_; }
  bool DeclaresInvoke(MethodId id) const;
  void Check(const Behaviour& b, NameChecker& check, const std::string& who) const;

 private:
  std::vector<Use> uses_;
  std::vector<MethodId> invokes_;
};

// What a behaviour class reaches by name. It is filled once, from a static member
// beside the method table:
//
//   static void DeclareNames(engine::NameUses<PopThing>& n) {
//     n.Invokes({"HideLater"});                                    // Invoke / InvokeRepeating
//     n.Sends("StartShowMessage", [](const PopThing& p) { return p.box; });
//     n.FindsChild([](const PopThing& p) { return p.panel; }, "TextTitle");
//     n.SetsTrigger([](const PopThing& p) { return p.gameObject(); }, "TriOpen");
//   }
//
// A target or search root is any field or expression giving an object, a component
// or a handle to one; when it is empty in a scene that part is not checked there.
template <typename T>
class NameUses {
 public:
  explicit NameUses(NameUseList& list) : list_(list) {}

  // Methods of its own that the class schedules with Invoke or InvokeRepeating.
  NameUses& Invokes(std::initializer_list<const char*> methods) {
    for (const char* m : methods) list_.Add({NameUseList::Kind::Invoke, m, {}, {}});
    return *this;
  }
  // A method sent by name to the behaviours of the object `to` gives.
  template <typename F>
  NameUses& Sends(const char* method, F to) {
    list_.Add({NameUseList::Kind::Send, method, Wrap(to), {}});
    return *this;
  }
  // A send whose receiver is optional content (nothing happens without it): listed,
  // never required.
  template <typename F>
  NameUses& MaySend(const char* method, F to) {
    list_.Add({NameUseList::Kind::MaySend, method, Wrap(to), {}});
    return *this;
  }
  // A descendant found by name (depth first) under the object `under` gives.
  template <typename F>
  NameUses& FindsChild(F under, const char* name) {
    list_.Add({NameUseList::Kind::Child, name, Wrap(under), {}});
    return *this;
  }
  // A '/'-path of children under the object `under` gives.
  template <typename F>
  NameUses& FindsPath(F under, const char* path) {
    list_.Add({NameUseList::Kind::Path, path, Wrap(under), {}});
    return *this;
  }
  // A trigger set by name on the state machine of the object `on` gives.
  template <typename F>
  NameUses& SetsTrigger(F on, const char* trigger) {
    list_.Add({NameUseList::Kind::Trigger, trigger, Wrap(on), {}});
    return *this;
  }
  // Names held in the class's own fields (clip names, lists of paths): checked by hand.
  NameUses& Checks(std::function<void(const T&, NameChecker&, const std::string& who)> fn) {
    list_.Add({NameUseList::Kind::Custom, {}, {},
               [fn](const Behaviour& b, NameChecker& c, const std::string& who) {
                 fn(static_cast<const T&>(b), c, who);
               }});
    return *this;
  }

 private:
  template <typename F>
  static NameUseList::Resolve Wrap(F f) {
    return [f](const Behaviour& b) -> const GameObject* { return ObjectOf(f(static_cast<const T&>(b))); };
  }
  NameUseList& list_;
};

// Walks the live scene and the templates and returns one line per name that does
// not resolve; empty when every contract holds.
std::vector<std::string> CheckNameContracts(const World& world);
// Checks, logs each problem as an error, and in debug builds stops the program when
// there is one. Returns whether every contract holds.
bool RequireNameContracts(const World& world, std::string_view sceneName);
// The scene builder as it is in release builds; in debug builds it checks the names
// of the scene it has built, so a typo stops the game at the scene's start rather
// than at a player's tap.
std::function<void(World&)> CheckedScene(std::string sceneName, std::function<void(World&)> build);

// A by-name call at run time that found no method: an error line; in debug builds the
// program stops here too, so the fault cannot go unnoticed.
void ReportMissingMethod(std::string_view line);
// Whether ReportMissingMethod and RequireNameContracts stop the program (debug builds:
// yes). Tests of the reports turn it off. Returns the previous setting.
bool SetByNameFailuresFatal(bool fatal);

}  // namespace engine
