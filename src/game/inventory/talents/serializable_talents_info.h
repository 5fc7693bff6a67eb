#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

/// The saved level of one talent; 0 means not learned.
class SerializableTalent : public Object {
 public:
  SerializableTalent() = default;
  SerializableTalent(std::string key, int level) : Key(std::move(key)), Level(level) {}

  void Describe(Archive& archive) override;
  Shared<SerializableTalent> Clone() const { return New<SerializableTalent>(Key, Level); }

  std::string Key;
  int Level = 0;
};

/// The player's talents, in the order of their definitions.
struct SerializableTalentsInfo {
  void Describe(Archive& archive);
  /// A copy with records of its own; a plain copy shares them.
  SerializableTalentsInfo Clone() const;
  void Apply(const SerializableTalentsInfo& other) { Talents = other.Talents; }

  std::vector<Shared<SerializableTalent>> Talents;
};

}  // namespace torvane
