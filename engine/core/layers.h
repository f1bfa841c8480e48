// Named layers (up to 32) and masks built from their names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when the name is not defined.
  static int NameToLayer(std::string_view name);
  // Defines the name on the first free layer (or returns its layer if defined); -1 when full.
  static int Define(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are skipped.
  static LayerMask Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
