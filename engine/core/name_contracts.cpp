// The by-name contract check over a built scene, and the run-time report of a call
// that found no method.
#include "engine/core/name_contracts.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define BRUVASK_HAS_CXXABI 1
#endif

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Returns a reference to the single setting, so the same function serves to read it and, in
// SetByNameFailuresFatal, to change it. The build type decides only its starting value.
bool& Fatal() {
#ifdef NDEBUG
  static bool fatal = false;
#else
  static bool fatal = true;
#endif
  return fatal;
}

// Gives the dynamic class of the component, as typeid looks through the reference to a polymorphic
// object.
std::string ClassName(const Component& c) {
  std::string name = typeid(c).name();
#ifdef BRUVASK_HAS_CXXABI
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                  std::free);
  // When demangling fails, the raw typeid name is kept, so a problem line still names something.
  if (status == 0 && demangled) name = demangled.get();
#endif
  // The namespace says nothing a reader of the line needs.
  if (size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

// Looks only at live behaviours on this very object; children and parents do not count.
bool HasMethodOn(const GameObject& g, MethodId id) {
  for (const auto& c : g.Components()) {
    auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (b && b->IsAlive() && b->HasMethod(id)) return true;
  }
  return false;
}

// Visits an object's components before its children. A component can be a Behaviour, a
// NameBindings or both, and each side states its own names, so both checks may run for it.
void Walk(const GameObject& g, NameChecker& check) {
  for (const auto& c : g.Components()) {
    if (!c->IsAlive()) continue;
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    // NameBindings is a separate interface, so reaching it from a Component takes a run-time cross
    // cast.
    const auto* n = dynamic_cast<const NameBindings*>(c.get());
    if (!b && !n) continue;
    // Built after the filter above, so components without names skip the cost of the demangling
    // and the path.
    const std::string who = DescribeComponent(*c);
    if (b) b->CheckNames(check, who);
    if (n) n->CheckNames(check, who);
  }
  for (const GameObject* child : g.Children()) Walk(*child, check);
}

}  // namespace

void NameChecker::Method(const GameObject* target, std::string_view method, const std::string& who) {
  // An empty name is treated as no binding rather than a broken one.
  if (!target || method.empty()) return;
  if (HasMethodOn(*target, InternMethodName(method))) return;
  Problem(LogLine(who, " calls ", method, " on ", ObjectPath(target), ", where no behaviour has that method"));
}

void NameChecker::Child(const GameObject* under, std::string_view name, const std::string& who) {
  if (!under) return;
  if (under->FindChild(name)) return;
  Problem(LogLine(who, " looks for \"", name, "\" under ", ObjectPath(under), ", which has no such child"));
}

void NameChecker::Path(const GameObject* under, std::string_view path, const std::string& who) {
  if (!under || path.empty()) return;
  if (under->FindPath(path)) return;
  Problem(LogLine(who, " looks for the path \"", path, "\" under ", ObjectPath(under), ", which does not exist"));
}

void NameChecker::Trigger(const GameObject* target, std::string_view trigger, const std::string& who) {
  if (!target || trigger.empty()) return;
  // Set once a live state machine has rejected the trigger. One that accepts it ends the check, so
  // a problem needs at least one machine and none that knows the trigger.
  bool machine = false;
  for (const auto& c : target->Components()) {
    auto* t = dynamic_cast<const TriggerTaker*>(c.get());
    if (!t || !c->IsAlive()) continue;
    if (t->TakesTrigger(trigger)) return;
    machine = true;
  }
  if (machine)
    Problem(LogLine(who, " sets the trigger \"", trigger, "\" on ", ObjectPath(target),
                    ", whose state machine has no transition on it"));
}

std::string ObjectPath(const GameObject* g) {
  if (!g) return "(none)";
  std::string path = g->Name();
  // Climbs to the root and prepends each name, so C inside B inside A gives "A/B/C".
  for (const GameObject* p = g->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

std::string DescribeComponent(const Component& c) { return ClassName(c) + " on " + ObjectPath(c.gameObject()); }

// Passes null through, so an unset component field ends up as an unchecked target.
const GameObject* ObjectOf(const Component* c) { return c ? c->gameObject() : nullptr; }

void NameUseList::Add(Use u) {
  // The name must be interned before the move on the next line, which may leave u.name empty.
  if (u.kind == Kind::Invoke) invokes_.push_back(InternMethodName(u.name));
  uses_.push_back(std::move(u));
}

bool NameUseList::DeclaresInvoke(MethodId id) const {
  return std::find(invokes_.begin(), invokes_.end(), id) != invokes_.end();
}

// Runs one class's declarations against a single instance: each resolver receives b and reads the
// target from its fields, so the same list can pass on one object and fail on another.
void NameUseList::Check(const Behaviour& b, NameChecker& check, const std::string& who) const {
  for (const Use& u : uses_) {
    switch (u.kind) {
      case Kind::Invoke:
        // Invoke looks in b's own table only, unlike Send, which accepts any live behaviour on the
        // target.
        if (!b.HasMethod(InternMethodName(u.name)))
          check.Problem(LogLine(who, " schedules ", u.name, ", which is not in its method table"));
        break;
      case Kind::Send:
        check.Method(u.object(b), u.name, who);
        break;
      case Kind::MaySend:
        break;  // listed so every name the class sends is in one place
      case Kind::Child:
        check.Child(u.object(b), u.name, who);
        break;
      case Kind::Path:
        check.Path(u.object(b), u.name, who);
        break;
      case Kind::Trigger:
        check.Trigger(u.object(b), u.name, who);
        break;
      case Kind::Custom:
        u.custom(b, check, who);
        break;
    }
  }
}

std::vector<std::string> CheckNameContracts(const World& world) {
  NameChecker check;
  for (const GameObject* root : world.Roots()) Walk(*root, check);
  // Templates are checked as well, so a wrong name shows up before any copy is made from one.
  for (const GameObject* t : world.Templates()) Walk(*t, check);
  return check.Problems();
}

std::function<void(World&)> CheckedScene(std::string sceneName, std::function<void(World&)> build) {
#ifdef NDEBUG
  (void)sceneName;
  // Release builds hand the builder back as it came, with no wrapper and no check at scene start.
  return build;
#else
  return [name = std::move(sceneName), build = std::move(build)](World& w) {
    // The scene must be built first, since the check walks the objects that this call creates.
    build(w);
    RequireNameContracts(w, name);
  };
#endif
}

bool RequireNameContracts(const World& world, std::string_view sceneName) {
  const std::vector<std::string> problems = CheckNameContracts(world);
  // Every problem is logged before the program may stop, so one run shows the full list.
  for (const std::string& p : problems) Log::Error(LogLine("scene ", sceneName, ": ", p));
  if (problems.empty()) return true;
  if (Fatal()) {
    Log::Error(LogLine("scene ", sceneName, ": ", problems.size(), " by-name contract(s) broken; stopping"));
    // abort ends the process without running destructors, so this point is never passed while the
    // setting is on.
    std::abort();
  }
  return false;
}

void ReportMissingMethod(std::string_view line) {
  Log::Error(line);
  if (Fatal()) {
    Log::Error("a by-name call found no method; stopping (debug build)");
    std::abort();
  }
}

// Returning the old value lets a caller restore it afterwards instead of assuming the build's
// default.
bool SetByNameFailuresFatal(bool fatal) {
  bool previous = Fatal();
  Fatal() = fatal;
  return previous;
}

}  // namespace engine
