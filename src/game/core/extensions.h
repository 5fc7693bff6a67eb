#pragma once

#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace engine {
class RectTransform;
}

namespace torvane {

class IItem;

/// The options of a list that reads as empty when the JSON holds anything but an array in its place:
/// `archive.Field("Slots", Slots, IgnoreUnexpectedArraysConverter)`.
inline constexpr FieldOptions IgnoreUnexpectedArraysConverter{.lenient = true};

namespace Extensions {

template <class Sequence, class Function>
void ForEach(Sequence&& ie, Function action) {
  for (auto&& element : ie) action(element);
}

/// Insets the rectangle from its anchors.
void SetRect(const Ref<RectTransform>& transform, float left, float top, float right, float bottom);

/// Equipment takes the rarity and level of the first entry with its key; a consumable adds the counts of them all.
/// Tells whether there was any.
bool TrySetItemParametersFromLoot(const Ref<IItem>& item, const std::vector<Shared<IItem>>& loot);

}  // namespace Extensions
}  // namespace torvane
