/*
 * Sorts consumable keys into families and rarities by their place in `RarityConsumableTypes`, and
 * builds keys back from those numbers. The place divided by five gives the family and the
 * remainder the rarity, so the table, `Family` and `kRarityCount` must change together. Unknown
 * names yield false, -1 or an empty string.
 */
#include "game/save/consumables/consumable_names.h"

#include "game/data/parameters/characteristics_names.h"
#include "game/prelude.h"

namespace torvane {

namespace ConsumableNames {
namespace {

constexpr int kRarityCount = 5;
constexpr std::string_view kBoosters[] = {BoosterAttack, BoosterDefense, BoosterSupport};

/// The runs of `RarityConsumableTypes`.
enum class Family { AttackBlueprint, DefenseBlueprint, Ore, None };

// `BlueprintDefenseRare` stands at place 7, and 7 / 5 = 1 is `DefenseBlueprint`.
Family FamilyOf(std::string_view consumableName) {
  const int index = IndexOf(RarityConsumableTypes, consumableName);
  return index < 0 ? Family::None : Family{index / kRarityCount};
}

Family BlueprintFamilyFor(std::string_view itemType) {
  if (Contains(CharacteristicsNames::WeaponTypes, itemType)) return Family::AttackBlueprint;
  return Contains(CharacteristicsNames::ArmorTypes, itemType) ? Family::DefenseBlueprint : Family::None;
}

}  // namespace

bool IsRarityConsumableType(std::string_view consumableName) { return FamilyOf(consumableName) != Family::None; }

// `OreUncommon` stands at place 11, and 11 % 5 = 1.
int GetRarityConsumable(std::string_view consumableName) {
  const int index = IndexOf(RarityConsumableTypes, consumableName);
  return index < 0 ? -1 : index % kRarityCount;
}

bool IsChestKey(std::string_view consumableName) {
  return consumableName == SilverChestKeys || consumableName == EpicChestKeys;
}
bool IsBlueprint(std::string_view consumableName) {
  return IsAttackBlueprint(consumableName) || IsDefenseBlueprint(consumableName);
}
bool IsAttackBlueprint(std::string_view consumableName) { return FamilyOf(consumableName) == Family::AttackBlueprint; }
bool IsDefenseBlueprint(std::string_view consumableName) {
  return FamilyOf(consumableName) == Family::DefenseBlueprint;
}
bool IsOre(std::string_view consumableName) { return FamilyOf(consumableName) == Family::Ore; }
bool IsBooster(std::string_view consumableName) { return Contains(kBoosters, consumableName); }
bool IsNoAdsAmulet(std::string_view consumableName) { return consumableName == NoAdsAmulet; }

// Without the `IsBlueprint` test, an unknown name and an unknown item type would both be `None`
// and so count as equal.
bool BlueprintEqualItemType(std::string_view consumableName, std::string_view itemType) {
  return IsBlueprint(consumableName) && FamilyOf(consumableName) == BlueprintFamilyFor(itemType);
}

// The reverse of `FamilyOf` and `GetRarityConsumable`: defense (1) at rarity 3 is place 1 * 5 + 3
// = 8, `BlueprintDefenseEpic`. The range check keeps a rarity of 5 from running into the next
// family.
std::string GetBlueprintByItemTypeAndRare(std::string_view itemType, int rarity) {
  const Family family = BlueprintFamilyFor(itemType);
  if (family == Family::None || rarity < 0 || rarity >= kRarityCount) return {};
  return std::string(RarityConsumableTypes[static_cast<int>(family) * kRarityCount + rarity]);
}

// Type 1 is the first of `kBoosters`, `BoosterAttack`, and 3 the last; other numbers give an empty
// string.
std::string BoosterTypeToName(BoosterType boosterType) {
  const int number = static_cast<int>(boosterType);  // 0 is "none".
  return number >= 1 && number <= Count(kBoosters) ? std::string(kBoosters[number - 1]) : "";
}

}  // namespace ConsumableNames

}  // namespace torvane
