// Interned method names.
#include "engine/core/method.h"

#include <deque>
#include <map>

namespace engine {

namespace {
struct Names {
  // Ordered with a transparent compare, so a name already known is found without
  // building a string: a message sent in a frame of play allocates nothing.
  std::map<std::string, MethodId, std::less<>> ids;
  std::deque<std::string> names;
};
Names& N() {
  static Names n;
  return n;
}
}  // namespace

MethodId InternMethodName(std::string_view name) {
  Names& n = N();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  MethodId id = static_cast<MethodId>(n.names.size());
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

const std::string& MethodName(MethodId id) { return N().names.at(id); }

}  // namespace engine
