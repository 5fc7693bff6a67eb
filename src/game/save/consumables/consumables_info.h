#pragma once

#include <array>
#include <initializer_list>
#include <utility>

#include "game/prelude.h"
#include "game/save/consumables/consumable_names.h"

namespace torvane {

/// The counters of a `ConsumablesInfo`.
enum class Consumable {
  Gold,
  Gems,
  Energy,
  TalentPoints,
  QuestMedals,
  BattlePassTokens,
  BlueprintAttackCommon,
  BlueprintAttackUncommon,
  BlueprintAttackRare,
  BlueprintAttackEpic,
  BlueprintAttackLegend,
  BlueprintDefenseCommon,
  BlueprintDefenseUncommon,
  BlueprintDefenseRare,
  BlueprintDefenseEpic,
  BlueprintDefenseLegend,
  OreCommon,
  OreUncommon,
  OreRare,
  OreEpic,
  OreLegend,
  SilverChestKeys,
  EpicChestKeys,
  RevivalPotion,
  ChallengeTicket,
  PortalTicket,
  InstantLootToken,
  BoosterAttack,
  BoosterDefense,
  BoosterSupport,
  BoosterPack,
  EventTournamentScore,
  GuildCoins,
  GuildActivityPoints,
  BossLairPoints,
  NewbieEventExp,
  ValentinesDayEventExp,
  StPatricksEventExp,
  EasterEventExp,
  // Retired: old saves still carry these, and nothing assigns them.
  WeaponRunes,
  ArmorRunes,
  PetRunes,
  AbyssCrystals,
  SilverKeys,
};

/// A consumable's key, and a whole amount of it.
struct ConsumableAmount {
  std::string Key;
  int Amount = 0;
};

/// An amount of each consumable: the player's wallet, or a price, a reward or a shortfall. Every assignment is clamped
/// and announced. The wallet and other aliased records are `Shared`; a price may be held by value, and a copy has the
/// amounts without the listeners.
class ConsumablesInfo : public Object {
 public:
  ConsumablesInfo() = default;
  /// Stores the amounts as they are, unclamped: `ConsumablesInfo{{Consumable::Gold, 100}}`.
  ConsumablesInfo(std::initializer_list<std::pair<Consumable, double>> amounts, float levelForceCoeff = 0);

  void Describe(Archive& archive) override;

  /// A copy without the retired counters.
  Shared<ConsumablesInfo> Clone() const;
  /// Takes the other's amounts through the setters, and its coefficient and tournament key.
  ConsumablesInfo& Apply(const ConsumablesInfo& other);

  /// Gems are truncated.
  int Get(Consumable counter) const;

  /// By a key of `ConsumableNames`. A key without a counter reads 0 and is ignored when written.
  int GetConsumable(std::string_view name) const;
  float GetConsumableFloat(std::string_view name) const;
  void SetConsumable(std::string_view name, int value);
  void AddConsumable(std::string_view name, int value);
  void RemoveConsumable(std::string_view name, int value);
  /// Whether a loot key names a consumable rather than an item.
  static bool IsStringConsumable(std::string_view name);

  ConsumablesInfo& Add(const ConsumablesInfo& other);
  ConsumablesInfo& Remove(const ConsumablesInfo& other);
  /// Counter by counter; the challenge ticket stays as it is.
  ConsumablesInfo& MultiplyAll(const ConsumablesInfo& factors);
  ConsumablesInfo& MultiplyAll(int factor);
  /// These leave quest medals alone.
  void Clamp(const ConsumablesInfo& limits);
  void Clamp(int min, int max);
  void ResetConsumablesInfo();

  bool IsEnoughFor(const ConsumablesInfo& cost) const;
  /// The points of themed events do not count.
  bool IsNotEmpty() const;

  /// Turns each booster pack into one booster of each kind.
  void ApplyBoosterPack();
  /// Scales a reward by `LevelForceCoeff` times the force (at least by 1). False when it has no coefficient.
  bool TryApplyLevelForce(float levelForce);
  float LevelForceCoeff() const { return _levelForceCoeff; }

  /// By rarity, 0 to 4.
  std::optional<int> GetOreValueByIndexType(int type) const;
  bool TrySetOreValueByIndexType(int oreType, int oreValue);
  /// The runes that belong to an item type.
  int GetResourceNumberByType(std::string_view type) const;

  /// The first positive counter; the tournament score's key names its tournament.
  std::optional<ConsumableAmount> GetNotNullValue() const;
  /// One record for each positive counter, as reward screens list them.
  std::vector<Shared<ConsumablesInfo>> GetEveryConsumableAsSingle() const;
  std::string ToString() const;

  int Gold() const { return Get(Consumable::Gold); }
  void SetGold(int value) { Assign(Consumable::Gold, value); }
  float Gems() const { return static_cast<float>(Amount(Consumable::Gems)); }
  void SetGems(float value) { Assign(Consumable::Gems, value); }
  int Energy() const { return Get(Consumable::Energy); }
  void SetEnergy(int value) { Assign(Consumable::Energy, value); }
  int TalentPoints() const { return Get(Consumable::TalentPoints); }
  void SetTalentPoints(int value) { Assign(Consumable::TalentPoints, value); }
  int QuestMedals() const { return Get(Consumable::QuestMedals); }
  void SetQuestMedals(int value) { Assign(Consumable::QuestMedals, value); }
  int BattlePassTokens() const { return Get(Consumable::BattlePassTokens); }
  void SetBattlePassTokens(int value) { Assign(Consumable::BattlePassTokens, value); }
  int BlueprintAttackCommon() const { return Get(Consumable::BlueprintAttackCommon); }
  void SetBlueprintAttackCommon(int value) { Assign(Consumable::BlueprintAttackCommon, value); }
  int BlueprintAttackUncommon() const { return Get(Consumable::BlueprintAttackUncommon); }
  void SetBlueprintAttackUncommon(int value) { Assign(Consumable::BlueprintAttackUncommon, value); }
  int BlueprintAttackRare() const { return Get(Consumable::BlueprintAttackRare); }
  void SetBlueprintAttackRare(int value) { Assign(Consumable::BlueprintAttackRare, value); }
  int BlueprintAttackEpic() const { return Get(Consumable::BlueprintAttackEpic); }
  void SetBlueprintAttackEpic(int value) { Assign(Consumable::BlueprintAttackEpic, value); }
  int BlueprintAttackLegend() const { return Get(Consumable::BlueprintAttackLegend); }
  void SetBlueprintAttackLegend(int value) { Assign(Consumable::BlueprintAttackLegend, value); }
  int BlueprintDefenseCommon() const { return Get(Consumable::BlueprintDefenseCommon); }
  void SetBlueprintDefenseCommon(int value) { Assign(Consumable::BlueprintDefenseCommon, value); }
  int BlueprintDefenseUncommon() const { return Get(Consumable::BlueprintDefenseUncommon); }
  void SetBlueprintDefenseUncommon(int value) { Assign(Consumable::BlueprintDefenseUncommon, value); }
  int BlueprintDefenseRare() const { return Get(Consumable::BlueprintDefenseRare); }
  void SetBlueprintDefenseRare(int value) { Assign(Consumable::BlueprintDefenseRare, value); }
  int BlueprintDefenseEpic() const { return Get(Consumable::BlueprintDefenseEpic); }
  void SetBlueprintDefenseEpic(int value) { Assign(Consumable::BlueprintDefenseEpic, value); }
  int BlueprintDefenseLegend() const { return Get(Consumable::BlueprintDefenseLegend); }
  void SetBlueprintDefenseLegend(int value) { Assign(Consumable::BlueprintDefenseLegend, value); }
  int OreCommon() const { return Get(Consumable::OreCommon); }
  void SetOreCommon(int value) { Assign(Consumable::OreCommon, value); }
  int OreUncommon() const { return Get(Consumable::OreUncommon); }
  void SetOreUncommon(int value) { Assign(Consumable::OreUncommon, value); }
  int OreRare() const { return Get(Consumable::OreRare); }
  void SetOreRare(int value) { Assign(Consumable::OreRare, value); }
  int OreEpic() const { return Get(Consumable::OreEpic); }
  void SetOreEpic(int value) { Assign(Consumable::OreEpic, value); }
  int OreLegend() const { return Get(Consumable::OreLegend); }
  void SetOreLegend(int value) { Assign(Consumable::OreLegend, value); }
  int SilverChestKeys() const { return Get(Consumable::SilverChestKeys); }
  void SetSilverChestKeys(int value) { Assign(Consumable::SilverChestKeys, value); }
  int EpicChestKeys() const { return Get(Consumable::EpicChestKeys); }
  void SetEpicChestKeys(int value) { Assign(Consumable::EpicChestKeys, value); }
  int RevivalPotion() const { return Get(Consumable::RevivalPotion); }
  void SetRevivalPotion(int value) { Assign(Consumable::RevivalPotion, value); }
  int ChallengeTicket() const { return Get(Consumable::ChallengeTicket); }
  void SetChallengeTicket(int value) { Assign(Consumable::ChallengeTicket, value); }
  int PortalTicket() const { return Get(Consumable::PortalTicket); }
  void SetPortalTicket(int value) { Assign(Consumable::PortalTicket, value); }
  int InstantLootToken() const { return Get(Consumable::InstantLootToken); }
  void SetInstantLootToken(int value) { Assign(Consumable::InstantLootToken, value); }
  int BoosterAttack() const { return Get(Consumable::BoosterAttack); }
  void SetBoosterAttack(int value) { Assign(Consumable::BoosterAttack, value); }
  int BoosterDefense() const { return Get(Consumable::BoosterDefense); }
  void SetBoosterDefense(int value) { Assign(Consumable::BoosterDefense, value); }
  int BoosterSupport() const { return Get(Consumable::BoosterSupport); }
  void SetBoosterSupport(int value) { Assign(Consumable::BoosterSupport, value); }
  int BoosterPack() const { return Get(Consumable::BoosterPack); }
  void SetBoosterPack(int value) { Assign(Consumable::BoosterPack, value); }
  int EventTournamentScore() const { return Get(Consumable::EventTournamentScore); }
  void SetEventTournamentScore(int value) { Assign(Consumable::EventTournamentScore, value); }
  int GuildCoins() const { return Get(Consumable::GuildCoins); }
  void SetGuildCoins(int value) { Assign(Consumable::GuildCoins, value); }
  int GuildActivityPoints() const { return Get(Consumable::GuildActivityPoints); }
  void SetGuildActivityPoints(int value) { Assign(Consumable::GuildActivityPoints, value); }
  int BossLairPoints() const { return Get(Consumable::BossLairPoints); }
  void SetBossLairPoints(int value) { Assign(Consumable::BossLairPoints, value); }
  int NewbieEventExp() const { return Get(Consumable::NewbieEventExp); }
  void SetNewbieEventExp(int value) { Assign(Consumable::NewbieEventExp, value); }
  int ValentinesDayEventExp() const { return Get(Consumable::ValentinesDayEventExp); }
  void SetValentinesDayEventExp(int value) { Assign(Consumable::ValentinesDayEventExp, value); }
  int StPatricksEventExp() const { return Get(Consumable::StPatricksEventExp); }
  void SetStPatricksEventExp(int value) { Assign(Consumable::StPatricksEventExp, value); }
  int EasterEventExp() const { return Get(Consumable::EasterEventExp); }
  void SetEasterEventExp(int value) { Assign(Consumable::EasterEventExp, value); }

  int WeaponRunes() const { return Get(Consumable::WeaponRunes); }
  int ArmorRunes() const { return Get(Consumable::ArmorRunes); }
  int PetRunes() const { return Get(Consumable::PetRunes); }
  int AbyssCrystals() const { return Get(Consumable::AbyssCrystals); }
  int SilverKeys() const { return Get(Consumable::SilverKeys); }

  /// The change event of a whole-number counter; null for gems and for the counters that have none.
  Event<int>* ChangeEventOf(Consumable counter);
  /// The counter's key in `ConsumableNames`.
  static std::string_view KeyOf(Consumable counter);

  /// The tournament to which the score belongs.
  std::string EventTournamentKey;

  /// Raised after the event of the counter that changed.
  Event<const ConsumablesInfo&> OnConsumablesChanged;
  Event<int> OnGoldChanged;
  Event<float> OnGemsChanged;
  Event<int> OnEnergyChanged;
  Event<int> OnTalentPointsChanged;
  Event<int> OnMedalsChanged;
  Event<int> OnBattlePassTokensChanged;
  Event<int> OnBlueprintAttackCommonChanged;
  Event<int> OnBlueprintAttackUncommonChanged;
  Event<int> OnBlueprintAttackRareChanged;
  Event<int> OnBlueprintAttackEpicChanged;
  Event<int> OnBlueprintAttackLegendChanged;
  Event<int> OnBlueprintDefenseCommonChanged;
  Event<int> OnBlueprintDefenseUncommonChanged;
  Event<int> OnBlueprintDefenseRareChanged;
  Event<int> OnBlueprintDefenseEpicChanged;
  Event<int> OnBlueprintDefenseLegendChanged;
  Event<int> OnOreCommonChanged;
  Event<int> OnOreUncommonChanged;
  Event<int> OnOreRareChanged;
  Event<int> OnOreEpicChanged;
  Event<int> OnOreLegendChanged;
  Event<int> SilverChestKeysChanged;
  Event<int> EpicChestKeysChanged;
  Event<int> RevivalPotionChanged;
  Event<int> OnChallengeTicketChanged;
  Event<int> OnPortalTicketChanged;
  Event<int> OnInstantLootTokenChanged;
  Event<int> OnBoosterAttackChanged;
  Event<int> OnBoosterDefenseChanged;
  Event<int> OnBoosterSupportChanged;
  Event<int> OnGuildCoinsChanged;
  Event<int> OnGuildActivityPointsChanged;
  Event<int> OnBossLairPointsChanged;
  Event<int> OnNewbieEventExpChanged;
  Event<int> OnValentinesDayEventExpChanged;
  Event<int> OnStPatricksEventExpChanged;
  Event<int> OnEasterEventExpChanged;

 private:
  static constexpr size_t kCounterCount = static_cast<size_t>(Consumable::SilverKeys) + 1;

  double Amount(Consumable counter) const { return _amounts[static_cast<size_t>(counter)]; }
  double& Amount(Consumable counter) { return _amounts[static_cast<size_t>(counter)]; }
  void Assign(Consumable counter, double value);
  ConsumablesInfo& AddScaled(const ConsumablesInfo& other, int sign);
  void DescribeAmount(Archive& archive, std::string_view name, Consumable counter, double& amount);
  void DescribeProperties(Archive& archive);

  /// Doubles hold the whole counters and the fractional gems alike, and their sums and products cannot wrap.
  std::array<double, kCounterCount> _amounts{};
  float _levelForceCoeff = 0;
};

ConsumablesInfo operator+(const ConsumablesInfo& a, const ConsumablesInfo& b);
ConsumablesInfo operator-(const ConsumablesInfo& a, const ConsumablesInfo& b);
ConsumablesInfo operator*(const ConsumablesInfo& a, const ConsumablesInfo& b);
/// Not an ordering: `a > b` says that `a` can pay for `b`, so it holds for equal records.
inline bool operator>(const ConsumablesInfo& a, const ConsumablesInfo& b) { return a.IsEnoughFor(b); }
inline bool operator<(const ConsumablesInfo& a, const ConsumablesInfo& b) { return b.IsEnoughFor(a); }

}  // namespace torvane
