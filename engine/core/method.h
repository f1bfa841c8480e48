// Methods called by name: timed calls, animation events, button bindings and
// SendMessage all reach a behaviour's methods through a per-class table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class GameObject;

// The one argument a by-name call may carry.
struct MethodArgT {
  // monostate comes first, so a default-constructed argument holds nothing. The pointer is not
  // owned.
  std::variant<std::monostate, int, float, bool, std::string, GameObject*> v;
  MethodArgT() = default;
  MethodArgT(int i) : v(i) {}               // NOLINT: implicit on purpose
  MethodArgT(float f) : v(f) {}             // NOLINT
  // Without this overload a literal such as 1.5 would be ambiguous between the int, float and bool
  // constructors.
  MethodArgT(double d) : v(static_cast<float>(d)) {}  // NOLINT
  MethodArgT(bool b) : v(b) {}              // NOLINT
  // Needed because a string literal would otherwise convert to bool ahead of std::string. s must
  // not be null.
  MethodArgT(const char* s) : v(std::string(s)) {}  // NOLINT
  MethodArgT(std::string s) : v(std::move(s)) {}    // NOLINT
  MethodArgT(GameObject* g) : v(g) {}       // NOLINT
  bool IsNone() const { return std::holds_alternative<std::monostate>(v); }
};
using MethodArg = MethodArgT;

// Method names are interned once so dispatch compares integers.
using MethodId = uint32_t;
// Ids count up from 0 in order of first use, so they can differ between runs and should not be
// saved.
MethodId InternMethodName(std::string_view name);
// Throws std::out_of_range for an id that was never handed out. The reference stays valid as more
// names are added, because a deque does not move its elements when it grows at the end.
const std::string& MethodName(MethodId id);

// Each Add overload wraps one method signature in a common callable that converts the argument
// when called, so the sender need not know the parameter type. Adding a name again replaces its
// earlier entry.
template <typename T>
class MethodTable {
 public:
  using Fn = std::function<void(T&, const MethodArg&)>;

  void Add(std::string_view name, void (T::*m)()) {
    fns_[InternMethodName(name)] = [m](T& t, const MethodArg&) { (t.*m)(); };
  }
  void Add(std::string_view name, void (T::*m)(int)) {
    fns_[InternMethodName(name)] = [m](T& t, const MethodArg& a) { (t.*m)(AsInt(a)); };
  }
  void Add(std::string_view name, void (T::*m)(float)) {
    fns_[InternMethodName(name)] = [m](T& t, const MethodArg& a) { (t.*m)(AsFloat(a)); };
  }
  void Add(std::string_view name, void (T::*m)(bool)) {
    // Goes through AsInt, so a float is truncated before the test against 0.
    fns_[InternMethodName(name)] = [m](T& t, const MethodArg& a) { (t.*m)(AsInt(a) != 0); };
  }
  void Add(std::string_view name, void (T::*m)(const std::string&)) {
    fns_[InternMethodName(name)] = [m](T& t, const MethodArg& a) { (t.*m)(AsString(a)); };
  }
  void Add(std::string_view name, void (T::*m)(GameObject*)) {
    fns_[InternMethodName(name)] = [m](T& t, const MethodArg& a) {
      // An argument of another type reaches the method as a null pointer, so the method must
      // accept null.
      auto* g = std::get_if<GameObject*>(&a.v);
      (t.*m)(g ? *g : nullptr);
    };
  }
  bool Has(MethodId id) const { return fns_.count(id) != 0; }
  // Returns false only when the name is absent; an argument of the wrong type still makes the
  // call, with a fallback value.
  bool Call(T& target, MethodId id, const MethodArg& arg) const {
    auto it = fns_.find(id);
    if (it == fns_.end()) return false;
    it->second(target, arg);
    return true;
  }

  // Floats are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. A string, an object or no
  // argument gives 0.
  static int AsInt(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a.v)) return *i;
    if (auto* f = std::get_if<float>(&a.v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&a.v)) return *b ? 1 : 0;
    return 0;
  }
  static float AsFloat(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a.v)) return *f;
    if (auto* i = std::get_if<int>(&a.v)) return static_cast<float>(*i);
    return 0.0f;
  }
  // Only a held string is returned; numbers are not formatted as text.
  static std::string AsString(const MethodArg& a) {
    if (auto* s = std::get_if<std::string>(&a.v)) return *s;
    return {};
  }

 private:
  std::unordered_map<MethodId, Fn> fns_;
};

}  // namespace engine
