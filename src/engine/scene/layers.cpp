/*
 * Keeps the table of layer names and turns names into bits of a mask. `NameLayer` fills the table
 * beside the built-in names, and both `GetMask` and the reading of content look names up through
 * `NameToLayer`.
 */
#include "engine/scene/layers.h"

#include <array>

#include "engine/base/checked.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

// `constinit` has the table ready before any dynamic initializer runs, so `NameLayer` may be
// called from static initializers in other source files.
constinit auto layerNames = [] {
  std::array<std::string_view, LayerMask::kLayerCount> names;
  names[LayerMask::kDefaultLayer] = "Default";
  names[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
  names[LayerMask::kUiLayer] = "UI";
  return names;
}();

// Calls itself for the items of a list: "UI" gives 1 << 5 = 32, a list of "Default" and "UI" gives
// 1 | 32 = 33, and an empty list gives 0.
uint32_t ReadMask(const YamlNode& node) {
  if (node.IsScalar()) {
    if (node.Text() == "Everything") return LayerMask::Everything();
    const int layer = LayerMask::NameToLayer(node.Text());
    if (layer < 0) node.Fail("unknown layer '" + node.Text() + "'");
    return 1u << layer;
  }
  uint32_t mask = 0;
  for (const YamlNode& item : node.Items()) mask |= ReadMask(item);
  return mask;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (const std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) throw RangeError("Unknown layer '" + std::string(name) + "'");
    mask.value |= 1u << layer;
  }
  return mask;
}

// Unnamed layers hold empty names, so an empty name would otherwise match the first of them.
int LayerMask::NameToLayer(std::string_view name) { return name.empty() ? -1 : IndexOf(layerNames, name); }

std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? layerNames[layer] : std::string_view();
}

bool LayerMask::NameLayer(int layer, std::string_view name) {
  std::string_view& slot = At(layerNames, layer);
  if (!slot.empty() && slot != name) throw std::logic_error("Two names for the layer '" + std::string(slot) + "'");
  // Only the view is stored, so the characters must outlive the table, as a string literal's do.
  // Giving a layer the same name twice is allowed.
  slot = name;
  return true;
}

void LayerMask::Describe(Archive& archive) {
  if (const YamlNode* node = archive.Node()) {
    value = ReadMask(*node);
    return;
  }
  // Without a node the mask passes through the archive as an `int` with the same bits: all 32
  // layers become -1 and come back whole.
  int bits = static_cast<int>(value);
  archive.Value(bits);
  value = static_cast<uint32_t>(bits);
}

}  // namespace engine
