/*
 * Serializes the talent records and makes deep copies of them.
 */
#include "game/inventory/talents/serializable_talents_info.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(SerializableTalent);

void SerializableTalent::Describe(Archive& archive) {
  archive.Field("_key", Key);
  archive.Field("_level", Level);
}

void SerializableTalentsInfo::Describe(Archive& archive) { archive.Field("_talents", Talents); }

SerializableTalentsInfo SerializableTalentsInfo::Clone() const {
  SerializableTalentsInfo clone;
  // The list holds shared records, so each is cloned; otherwise a level changed in the copy would
  // change here too.
  for (const auto& talent : Talents) clone.Talents.push_back(talent->Clone());
  return clone;
}

}  // namespace torvane
