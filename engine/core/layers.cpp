// Layer name table. Layer 0 is "Default"; the usual engine layers take 1, 2, 4 and 5.
#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
// A fixed table of 32 names, built on first use and shared by all lookups, in which an empty
// string marks a free layer. Define adds to it, and Mask turns names into bits through
// NameToLayer.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

int Layers::Define(std::string_view name) {
  if (name.empty()) return -1;
  int existing = NameToLayer(name);
  if (existing >= 0) return existing;
  auto& n = Names();
  // Layers 8 to 31 leave room for 24 user names; unnamed slots below 8 are never handed out.
  for (int i = 8; i < kCount; ++i)  // user layers start at 8, as engines usually do
    if (n[i].empty()) {
      n[i] = std::string(name);
      return i;
    }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[layer];
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  for (auto nm : names) {
    int l = NameToLayer(nm);
    // Skips -1, which is no valid shift count. "Water" and "UI" give bits 4 and 5, a mask of 48.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace engine
