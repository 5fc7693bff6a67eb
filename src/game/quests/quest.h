#pragma once

#include "engine/base/ordered_set.h"
#include "game/quests/quest_loot.h"
#include "game/quests/serialized_quest.h"
#include "game/quests/triggers/i_quests_manager.h"

namespace torvane {

/// What one trigger must be: a text, "Any", "Count" (which also yields the amount), or a number. "5+" is at least five
/// and "5-" at most five, wherever the sign stands.
struct Condition {
  void Describe(Archive& archive);

  std::string Key;
  std::string Value;
};

/// Conditions that must all hold.
struct QuestCondition {
  void Describe(Archive& archive);
  /// Nothing when a condition fails; else the amount of the last "Count" condition, or 0.
  std::optional<int> CheckTriggers(const QuestTriggers& currentTriggers) const;

  std::vector<Condition> Subconditions;
};

/// The definition of one quest. Its progress is a `SerializedQuest`.
class Quest : public Object {
 public:
  void Describe(Archive& archive) override;
  /// Shares the loot.
  virtual Shared<Quest> Clone() const { return New<Quest>(*this); }
  Shared<SerializedQuest> ToSerializable() const { return New<SerializedQuest>(Key); }

  std::string Title() const { return Key + "_title"; }
  std::string Description() const { return Key + "_description"; }

  /// Nothing when the quest's conditions fail; else the largest amount of those that held.
  std::optional<int> CheckTriggers(const QuestTriggers& currentTriggers) const;
  OrderedSet<std::string> GetTriggersSet() const;

  std::string Key;
  /// The daily slot that it can fill.
  int Difficulty = 0;
  /// The target.
  int Count = 0;
  /// Whether one condition suffices.
  bool IsOneConditionTriggers = false;
  std::vector<QuestCondition> QuestConditions;
  Shared<QuestLoot> Loot = New<QuestLoot>();
  int MinLevel = 0;
  int MinChapterIndex = 0;
  int GroupId = 0;
  /// Whether it belongs to the paid track of the battle pass.
  bool HeroPass = false;
};

}  // namespace torvane
