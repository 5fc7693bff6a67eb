#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/base/type_registry.h"

namespace engine {

/// A set of the 32 layers. Content writes it as a list of layer names, as one name, or as `Everything`.
struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kUiLayer = 5;

  constexpr LayerMask(int64_t bits = 0) : value(static_cast<uint32_t>(bits)) {}
  constexpr operator uint32_t() const { return value; }

  static constexpr LayerMask Everything() { return -1; }
  /// Throws `RangeError` for an unknown name.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  /// Empty for a layer without a name.
  static std::string_view LayerToName(int layer);
  /// See `TORVANE_LAYER`.
  static bool NameLayer(int layer, std::string_view name);

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer & 1) != 0; }

  void Describe(Archive& archive);

  uint32_t value;
};

}  // namespace engine

/// Names a layer, from a `.cpp`. "Default", "Ignore Raycast" and "UI" are built in.
#define TORVANE_LAYER(layer, name)                                            \
  [[maybe_unused]] static const bool TORVANE_JOIN(kLayerNamed, __COUNTER__) = \
      ::engine::LayerMask::NameLayer(layer, name)
