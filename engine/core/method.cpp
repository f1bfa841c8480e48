// Interned method names.
#include "engine/core/method.h"

#include <deque>

namespace engine {

namespace {
struct Names {
  std::unordered_map<std::string, MethodId> ids;
  std::deque<std::string> names;
};
Names& N() {
  static Names n;
  return n;
}
}  // namespace

MethodId InternMethodName(std::string_view name) {
  Names& n = N();
  auto it = n.ids.find(std::string(name));
  if (it != n.ids.end()) return it->second;
  MethodId id = static_cast<MethodId>(n.names.size());
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

const std::string& MethodName(MethodId id) { return N().names.at(id); }

}  // namespace engine
