/*
 * Copies, compares and sums rewards. Consumables sit behind a shared pointer, so copying and
 * adding treat them apart from the plain fields.
 */
#include "game/quests/quest_loot.h"

#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(QuestLoot);

void StringFloatPair::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Key, Value); }

void StringFloatPairArray::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, StringFloatPairs); }

float StringFloatPairArray::operator[](std::string_view key) const {
  const auto found = std::ranges::find(StringFloatPairs, key, &StringFloatPair::Key);
  return found == StringFloatPairs.end() ? 0 : found->Value;
}

void QuestLoot::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, Consumables, Multipliers, Chests, Item, NoAdsTime, Empty);
}

Shared<QuestLoot> QuestLoot::Clone() const {
  Shared<QuestLoot> copy = New<QuestLoot>(*this);
  // The member-wise copy above still points to the original's consumables. Without its own clone,
  // an `Add` to the copy would change both rewards.
  copy->Consumables = Consumables->Clone();
  return copy;
}

bool QuestLoot::IsSimilar(const QuestLoot& other) const {
  const auto consumable = Consumables->GetNotNullValue();
  const auto otherConsumable = other.Consumables->GetNotNullValue();
  // The first kind of reward that both have decides: two rewards with the same consumable are
  // similar even if their chests differ. Of the chests only the first is compared.
  if (consumable && otherConsumable) return consumable->Key == otherConsumable->Key;
  if (!Chests.empty() && !other.Chests.empty()) return Chests.front() == other.Chests.front();
  if (!Item.empty() && !other.Item.empty()) return Item == other.Item;
  return NoAdsTime > 0 && other.NoAdsTime > 0;
}

// `Item`, `Multipliers` and `Empty` keep the values of this loot.
void QuestLoot::Add(const QuestLoot& other) {
  Consumables->Add(*other.Consumables);
  // Walks a copy: `other` may be this loot, whose list grows as it is walked.
  for (const std::string& chest : std::vector(other.Chests)) Chests.push_back(chest);
  NoAdsTime += other.NoAdsTime;
}

void QuestChest::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, ChestName, RequiredMedals); }

}  // namespace torvane
