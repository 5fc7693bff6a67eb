/*
 * Holds a table of integers, filled from JSON or an archive, and walks it to turn experience into
 * levels.
 */
#include "game/data/progression/int_array_container.h"

#include "engine/base/checked.h"
#include "engine/serial/json.h"

namespace torvane {

TORVANE_TYPE(IntArrayContainer);

void IntArrayContainer::ApplyFromJson(std::string_view json, IntArrayContainer& instance) {
  instance.Values = FromJsonValue<std::vector<int>>(Json::Parse(json).Get("SerializedArray"));
}

void IntArrayContainer::Describe(Archive& archive) { archive.Field("_values", Values); }

MetaLevelReached IntArrayContainer::Reach(int level, float experience) const {
  // With Values {10, 20}, level 0 and experience 35 end at level 2 with 5 left over; an exact
  // match also gains the level.
  while (level < Count(Values) && experience >= static_cast<float>(At(Values, level)))
    experience -= static_cast<float>(Values[level++]);
  return {level, experience};
}

}  // namespace torvane
