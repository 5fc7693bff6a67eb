/*
 * Keeps one amount per `Consumable` and does lookups, arithmetic, saving and printing by walking
 * ordered lists of counters over the table `kCounters`. A key is turned into a counter by
 * `FindCounter`, and changes then go through `Assign`, which clamps the amount and raises the
 * events. The constructor, the reading of stored fields and the making of singles write through
 * `Amount` instead, with neither clamp nor event. Which list a method walks decides both the order
 * of its events and which counters it leaves out, above all the retired ones.
 */
#include "game/save/consumables/consumables_info.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/base/maths.h"
#include "engine/serial/properties.h"
#include "game/data/parameters/characteristics_names.h"

namespace torvane {

TORVANE_TYPE(ConsumablesInfo);

namespace {

using enum Consumable;
namespace Names = ConsumableNames;
namespace Removed = RemovedConsumableNames;

// Exact as a `float`, which Gems are rounded to. 99,999,999 is not: the nearest `float` is
// 100,000,000.
constexpr double kMaxGems = 1e8;
constexpr double kEightDigits = 99'999'999;
constexpr double kSevenDigits = 9'999'999;
constexpr double kSixDigits = 999'999;
constexpr int kRarityCount = 5;

// A row left without `max` has a limit of 0, so `Assign` would wipe its amount; the retired
// counters are therefore kept out of each list that leads there. A row without `changed` is
// silent, except for Gems, whose event `Assign` raises by itself.
struct CounterInfo {
  std::string_view name;
  double max = 0;
  Event<int> ConsumablesInfo::* changed = nullptr;
};

/// In the order of `Consumable`, each under its key.
constexpr CounterInfo kCounters[] = {
    {Names::Gold, kEightDigits, &ConsumablesInfo::OnGoldChanged},
    {Names::Gems, kMaxGems},
    {Names::Energy, kEightDigits, &ConsumablesInfo::OnEnergyChanged},
    {Names::TalentPoints, kEightDigits, &ConsumablesInfo::OnTalentPointsChanged},
    {Names::QuestMedals, kEightDigits, &ConsumablesInfo::OnMedalsChanged},
    {Names::BattlePassTokens, kEightDigits, &ConsumablesInfo::OnBattlePassTokensChanged},
    {Names::BlueprintAttackCommon, kEightDigits, &ConsumablesInfo::OnBlueprintAttackCommonChanged},
    {Names::BlueprintAttackUncommon, kEightDigits, &ConsumablesInfo::OnBlueprintAttackUncommonChanged},
    {Names::BlueprintAttackRare, kEightDigits, &ConsumablesInfo::OnBlueprintAttackRareChanged},
    {Names::BlueprintAttackEpic, kEightDigits, &ConsumablesInfo::OnBlueprintAttackEpicChanged},
    {Names::BlueprintAttackLegend, kEightDigits, &ConsumablesInfo::OnBlueprintAttackLegendChanged},
    {Names::BlueprintDefenseCommon, kEightDigits, &ConsumablesInfo::OnBlueprintDefenseCommonChanged},
    {Names::BlueprintDefenseUncommon, kEightDigits, &ConsumablesInfo::OnBlueprintDefenseUncommonChanged},
    {Names::BlueprintDefenseRare, kEightDigits, &ConsumablesInfo::OnBlueprintDefenseRareChanged},
    {Names::BlueprintDefenseEpic, kEightDigits, &ConsumablesInfo::OnBlueprintDefenseEpicChanged},
    {Names::BlueprintDefenseLegend, kEightDigits, &ConsumablesInfo::OnBlueprintDefenseLegendChanged},
    {Names::OreCommon, kEightDigits, &ConsumablesInfo::OnOreCommonChanged},
    {Names::OreUncommon, kEightDigits, &ConsumablesInfo::OnOreUncommonChanged},
    {Names::OreRare, kEightDigits, &ConsumablesInfo::OnOreRareChanged},
    {Names::OreEpic, kEightDigits, &ConsumablesInfo::OnOreEpicChanged},
    {Names::OreLegend, kEightDigits, &ConsumablesInfo::OnOreLegendChanged},
    {Names::SilverChestKeys, kEightDigits, &ConsumablesInfo::SilverChestKeysChanged},
    {Names::EpicChestKeys, kEightDigits, &ConsumablesInfo::EpicChestKeysChanged},
    {Names::RevivalPotion, kEightDigits, &ConsumablesInfo::RevivalPotionChanged},
    {Names::ChallengeTicket, 1, &ConsumablesInfo::OnChallengeTicketChanged},
    {Names::PortalTicket, kSixDigits, &ConsumablesInfo::OnPortalTicketChanged},
    {Names::InstantLootToken, kSixDigits, &ConsumablesInfo::OnInstantLootTokenChanged},
    {Names::BoosterAttack, kSixDigits, &ConsumablesInfo::OnBoosterAttackChanged},
    {Names::BoosterDefense, kSixDigits, &ConsumablesInfo::OnBoosterDefenseChanged},
    {Names::BoosterSupport, kSixDigits, &ConsumablesInfo::OnBoosterSupportChanged},
    {Names::BoosterPack, kSixDigits},
    {Names::EventTournamentScore, kSevenDigits},
    {Names::GuildCoins, kSevenDigits, &ConsumablesInfo::OnGuildCoinsChanged},
    {Names::GuildActivityPoints, kSevenDigits, &ConsumablesInfo::OnGuildActivityPointsChanged},
    {Names::BossLairPoints, kSevenDigits, &ConsumablesInfo::OnBossLairPointsChanged},
    // Stored in this spelling, which its key does not share (`KeyOf`).
    {"NewbieEventExp", kSevenDigits, &ConsumablesInfo::OnNewbieEventExpChanged},
    {Names::ValentinesDayEventExp, kSevenDigits, &ConsumablesInfo::OnValentinesDayEventExpChanged},
    {Names::StPatricksEventExp, kSevenDigits, &ConsumablesInfo::OnStPatricksEventExpChanged},
    {Names::EasterEventExp, kSevenDigits, &ConsumablesInfo::OnEasterEventExpChanged},
    {Removed::WeaponRunes},
    {Removed::ArmorRunes},
    {Removed::PetRunes},
    {Removed::AbyssCrystals},
    {Names::SilverKeys},
};

// The enum value is the index and nothing checks it, so a new `Consumable` needs its row at the
// same place in the table.
const CounterInfo& InfoOf(Consumable counter) { return kCounters[static_cast<size_t>(counter)]; }

using Counters = std::vector<Consumable>;

/// `leading`, then the counters from `first` to `last`.
Counters Sequence(Counters leading, Consumable first, Consumable last = EasterEventExp) {
  // Both ends are included. Nothing removes duplicates, so a counter in `leading` must lie outside
  // the range, or an operation would treat it twice: `AddScaled` would add it two times.
  for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) leading.push_back(Consumable{i});
  return leading;
}

// Listeners hear the changes of one operation in the order of its list, and screens show rewards in the order of
// theirs.
const Counters kSettable = Sequence({}, Gold);
// The same counters as `kSettable`, in another order.
const Counters kSummed = Sequence({Energy, Gems, Gold}, TalentPoints);
const Counters kListed = Sequence({Energy, Gold, Gems}, TalentPoints);
// The four removed consumables join in here, but `SilverKeys` does not.
const Counters kListedWithRetired =
    Sequence({Energy, Gold, Gems, AbyssCrystals, ArmorRunes, PetRunes, WeaponRunes}, TalentPoints);
// `QuestMedals` is in neither part, so both `Clamp` methods leave it as it is.
const Counters kClamped = Sequence({Energy, Gold, Gems, TalentPoints}, BattlePassTokens);
// `BattlePassTokens` and `SilverKeys` are not in this list, so `ToString` does not show them.
const Counters kPrinted =
    Sequence({Gold, Gems, Energy, WeaponRunes, PetRunes, ArmorRunes, AbyssCrystals, TalentPoints, QuestMedals},
             BlueprintAttackCommon);
// Holds every counter, `SilverKeys` included; one left out here would not be saved.
const Counters kStored =
    Sequence({SilverKeys, Gold, Gems, Energy, WeaponRunes, ArmorRunes, PetRunes, AbyssCrystals}, TalentPoints);

/// General JSON repeats the amounts under their property names, in this order.
Counters PropertyOrder() {
  // The range stops at `OreLegend` because the six counters after it come in an order of their
  // own. The last call picks up at `ChallengeTicket`, and so each counter appears exactly once.
  Counters order = Sequence({SilverKeys, WeaponRunes, QuestMedals, ArmorRunes, PetRunes, AbyssCrystals, TalentPoints},
                            BattlePassTokens, OreLegend);
  order.insert(order.end(), {RevivalPotion, Gems, Energy, SilverChestKeys, EpicChestKeys, Gold});
  return Sequence(order, ChallengeTicket);
}

// Relies on the retired counters closing the enum. `SilverKeys` comes after them and counts as one
// too.
bool IsRetired(Consumable counter) { return counter >= WeaponRunes; }
bool IsThemedEventPoints(Consumable counter) { return counter >= NewbieEventExp && counter <= EasterEventExp; }
bool IsRarity(int index) { return index >= 0 && index < kRarityCount; }
// Expects a rarity that `IsRarity` has accepted: 3 gives `OreEpic`, while 5 would already be
// `SilverChestKeys`.
Consumable OreOf(int rarity) { return Consumable{static_cast<int>(OreCommon) + rarity}; }

// Compares with `KeyOf`, not with the table's name, so "Newbieeventexp" is found and
// "NewbieEventExp" is not. Unless told otherwise it searches the settable counters only, and a
// retired key finds nothing.
std::optional<Consumable> FindCounter(std::string_view key, const Counters& among = kSettable) {
  const auto found = std::ranges::find(among, key, &ConsumablesInfo::KeyOf);
  return found == among.end() ? std::nullopt : std::optional(*found);
}

// The names are built once, on the first call, and live until the program ends, so the returned
// views stay valid.
std::string_view StoredNameOf(Consumable counter) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const CounterInfo& info : kCounters) all.push_back(StoredFieldNames(info.name));
    return all;
  }();
  return names[static_cast<size_t>(counter)];
}

}  // namespace

// Amounts other than Gems lose their fraction: 7.9 becomes 7. They are written directly, which
// lets retired counters be filled here but also means that no limit applies. If a counter is given
// twice, the last amount stands.
ConsumablesInfo::ConsumablesInfo(std::initializer_list<std::pair<Consumable, double>> amounts, float levelForceCoeff)
    : _levelForceCoeff(levelForceCoeff) {
  for (const auto& [counter, amount] : amounts) {
    Amount(counter) = counter == Consumable::Gems ? static_cast<float>(amount) : std::trunc(amount);
  }
}

// The stored fields are described in place, so what is read goes straight into the amounts,
// without clamp or event. The level coefficient follows `OreLegend` and the tournament key follows
// its score, which fixes their position among the fields.
void ConsumablesInfo::Describe(Archive& archive) {
  for (const Consumable counter : kStored) {
    DescribeAmount(archive, StoredNameOf(counter), counter, Amount(counter));
    if (counter == Consumable::OreLegend) TORVANE_FIELDS(archive, _levelForceCoeff);
    if (counter == Consumable::EventTournamentScore) TORVANE_PROPERTIES(archive, EventTournamentKey);
  }
  if (archive.Is(Dialect::General)) DescribeProperties(archive);
}

// Describes the amount as a `float` for Gems and as an `int` for the rest, then copies the number
// back, whether or not the archive changed it. After a call the amount is thus in the form in
// which it was described.
void ConsumablesInfo::DescribeAmount(Archive& archive, std::string_view name, Consumable counter, double& amount) {
  const auto describeAs = [&](auto number) {
    archive.Field(name, number);
    amount = number;
  };
  if (counter == Consumable::Gems) return describeAs(static_cast<float>(amount));
  describeAs(ToInt(amount));
}

// Repeats the amounts on a local copy and hands it to `Assign`, so a value read here is clamped
// and announced, unlike a stored field. When nothing new was read, `Assign` finds the same value,
// since the stored pass has already brought it to this form, and stays silent.
void ConsumablesInfo::DescribeProperties(Archive& archive) {
  // The archive gets a copy, so whatever it reads into these fields is dropped.
  const auto describeReadOnly = [&](std::string_view name, auto copy) { archive.Field(name, copy); };
  for (const Consumable counter : PropertyOrder()) {
    double amount = Amount(counter);
    DescribeAmount(archive, InfoOf(counter).name, counter, amount);
    // Retired counters are described but not taken over: their limit of 0 would erase what the
    // stored field gave them.
    if (!IsRetired(counter)) Assign(counter, amount);
    if (counter == Consumable::RevivalPotion) describeReadOnly("LevelForceCoeff", _levelForceCoeff);
    if (counter == Consumable::EventTournamentScore) TORVANE_FIELDS(archive, EventTournamentKey);
  }
  describeReadOnly("IsNotEmpty", IsNotEmpty());
  describeReadOnly("OnBattlePassTokensChangedProcessed", false);
}

// Setting `ChallengeTicket` to 5 while it is 1 stores 1 again and still raises its event, as 5
// differs from 1 before the clamp. NaN is ignored.
void ConsumablesInfo::Assign(Consumable counter, double value) {
  // The stored amount is a rounded `float`, so the new one must be rounded before the comparison,
  // or an equal fraction such as 0.1 would look like a change.
  if (counter == Consumable::Gems) value = static_cast<float>(value);
  // Compared before clamping: an attempt to go below zero is still announced.
  if (value == Amount(counter) || std::isnan(value)) return;
  // Written before the events are raised, so that listeners read the new amount.
  Amount(counter) = std::clamp(value, 0.0, InfoOf(counter).max);

  if (counter == Consumable::Gems) {
    OnGemsChanged.Raise(Gems());
  } else if (const Event<int>* changed = ChangeEventOf(counter)) {
    changed->Raise(Get(counter));
  } else {
    // Without an event of its own, as for `BoosterPack` and `EventTournamentScore`, a counter does
    // not raise `OnConsumablesChanged` either.
    return;
  }
  OnConsumablesChanged.Raise(*this);
}

// Binds the table's member pointer to this object, so each instance raises its own events. Null
// for Gems as well, which `Assign` handles first.
Event<int>* ConsumablesInfo::ChangeEventOf(Consumable counter) {
  const auto changed = InfoOf(counter).changed;
  return changed ? &(this->*changed) : nullptr;
}

// Differs from the table's name for one counter only, whose saved spelling and key are not the
// same.
std::string_view ConsumablesInfo::KeyOf(Consumable counter) {
  return counter == Consumable::NewbieEventExp ? Names::NewbieEventExp : InfoOf(counter).name;
}

// Carries over what `Apply` does, so retired amounts and `SilverKeys` stay behind.
Shared<ConsumablesInfo> ConsumablesInfo::Clone() const {
  Shared<ConsumablesInfo> copy = New<ConsumablesInfo>();
  copy->Apply(*this);
  return copy;
}

// Overwrites rather than adds: a counter that is 0 in `other` becomes 0 here. The coefficient and
// the tournament key come first, so a listener called for an amount already sees the new ones.
ConsumablesInfo& ConsumablesInfo::Apply(const ConsumablesInfo& other) {
  _levelForceCoeff = other._levelForceCoeff;
  EventTournamentKey = other.EventTournamentKey;
  for (const Consumable counter : kSettable) Assign(counter, other.Amount(counter));
  return *this;
}

int ConsumablesInfo::Get(Consumable counter) const {
  return counter == Consumable::Gems ? ToInt(Gems()) : ToInt(Amount(counter));
}

// An unknown or retired name gives 0, the same as a counter that is empty.
int ConsumablesInfo::GetConsumable(std::string_view name) const {
  const auto counter = FindCounter(name);
  return counter ? Get(*counter) : 0;
}

// Keeps the fraction of Gems, but a `float` cannot hold every large count: 99,999,999 comes back
// as 100,000,000.
float ConsumablesInfo::GetConsumableFloat(std::string_view name) const {
  const auto counter = FindCounter(name);
  return counter ? static_cast<float>(Amount(*counter)) : 0;
}

void ConsumablesInfo::SetConsumable(std::string_view name, int value) {
  if (const auto counter = FindCounter(name)) Assign(*counter, value);
}

// The sum is made in `double`, so it cannot overflow an `int` before `Assign` limits it.
void ConsumablesInfo::AddConsumable(std::string_view name, int value) {
  if (const auto counter = FindCounter(name)) Assign(*counter, Amount(*counter) + value);
}

// Taking 5 from 3 leaves 0 and reports nothing to the caller; ask beforehand if the amount has to
// suffice.
void ConsumablesInfo::RemoveConsumable(std::string_view name, int value) {
  if (const auto counter = FindCounter(name)) Assign(*counter, Amount(*counter) - value);
}

// Accepts retired names too, for which `GetConsumable` gives 0.
bool ConsumablesInfo::IsStringConsumable(std::string_view name) {
  return name != Names::PortalTicket && FindCounter(name, kListedWithRetired);
}

ConsumablesInfo& ConsumablesInfo::Add(const ConsumablesInfo& other) { return AddScaled(other, 1); }

ConsumablesInfo& ConsumablesInfo::Remove(const ConsumablesInfo& other) { return AddScaled(other, -1); }

// Each counter is clamped on its own, so a `Remove` that is short of one thing still takes the
// others in full. The tournament key stays this object's own, even when the other's score is
// added.
ConsumablesInfo& ConsumablesInfo::AddScaled(const ConsumablesInfo& other, int sign) {
  for (const Consumable counter : kSummed) Assign(counter, Amount(counter) + sign * other.Amount(counter));
  return *this;
}

// A counter missing from `factors` counts as 0 and wipes the amount here; `ChallengeTicket` is
// spared. Only Gems can have a fractional factor from the constructor: 1.5 for Gold is already 1
// there.
ConsumablesInfo& ConsumablesInfo::MultiplyAll(const ConsumablesInfo& factors) {
  for (const Consumable counter : kSettable) {
    if (counter != Consumable::ChallengeTicket) Assign(counter, Amount(counter) * factors.Amount(counter));
  }
  return *this;
}

// Tickets are multiplied here too, but their limit brings them back to 1.
ConsumablesInfo& ConsumablesInfo::MultiplyAll(int factor) {
  for (const Consumable counter : kSettable) Assign(counter, Amount(counter) * factor);
  return *this;
}

// A counter that `limits` does not mention has a limit of 0 and is emptied.
void ConsumablesInfo::Clamp(const ConsumablesInfo& limits) {
  for (const Consumable counter : kClamped)
    Assign(counter, std::max(0.0, std::min(Amount(counter), limits.Amount(counter))));
}

// The counter's own limit still applies afterwards: with a `min` of 5, `ChallengeTicket` ends at
// 1.
void ConsumablesInfo::Clamp(int min, int max) {
  for (const Consumable counter : kClamped)
    Assign(counter, Amount(counter) < min ? min : std::min<double>(Amount(counter), max));
}

// Retired amounts, `SilverKeys` and the level coefficient survive. The key is cleared last, so
// listeners called on the way still see the old one.
void ConsumablesInfo::ResetConsumablesInfo() {
  for (const Consumable counter : kSummed) Assign(counter, 0);
  EventTournamentKey.clear();
}

// Retired amounts in the cost must be covered as well. Tournament keys are not compared, only the
// scores.
bool ConsumablesInfo::IsEnoughFor(const ConsumablesInfo& cost) const {
  return std::ranges::all_of(kListedWithRetired,
                             [&](Consumable counter) { return Amount(counter) >= cost.Amount(counter); });
}

// An object that holds nothing but themed event points, such as `EasterEventExp`, counts as empty,
// and so does one with only `SilverKeys`.
bool ConsumablesInfo::IsNotEmpty() const {
  return std::ranges::any_of(kListedWithRetired,
                             [&](Consumable counter) { return Amount(counter) > 0 && !IsThemedEventPoints(counter); });
}

// With 2 packs and 3 attack boosters, 5 attack boosters result, and the other two kinds also gain
// 2. The packs are cleared at the end, which keeps a second call from paying out again.
void ConsumablesInfo::ApplyBoosterPack() {
  const int packs = BoosterPack();
  if (packs < 1) return;
  for (const Consumable booster : {Consumable::BoosterAttack, Consumable::BoosterDefense, Consumable::BoosterSupport}) {
    Assign(booster, Amount(booster) + packs);
  }
  SetBoosterPack(0);
}

// The factor is never below 1: a coefficient of 0.1 at level force 4 gives 0.4, which is raised to
// 1 and leaves the amounts alone. An infinite or NaN product also counts as 1. The coefficient is
// kept, so a second call multiplies again.
bool ConsumablesInfo::TryApplyLevelForce(float levelForce) {
  // Written as a negation so that a NaN coefficient is turned away too.
  if (!(_levelForceCoeff > 0)) return false;
  const float factor = _levelForceCoeff * levelForce;
  MultiplyAll(std::isfinite(factor) ? std::max(ToInt(factor), 1) : 1);
  return true;
}

std::optional<int> ConsumablesInfo::GetOreValueByIndexType(int type) const {
  return IsRarity(type) ? std::optional(Get(OreOf(type))) : std::nullopt;
}

// The answer tells only whether the type was valid. The value is clamped, so -3 stores 0 and still
// returns true.
bool ConsumablesInfo::TrySetOreValueByIndexType(int oreType, int oreValue) {
  if (IsRarity(oreType)) Assign(OreOf(oreType), oreValue);
  return IsRarity(oreType);
}

int ConsumablesInfo::GetResourceNumberByType(std::string_view type) const {
  // Has to come before the weapon test, since attack blueprints serve pets as well and a pet could
  // otherwise be given weapon runes.
  if (type == CharacteristicsNames::Pet) return PetRunes();
  if (Names::BlueprintEqualItemType(Names::BlueprintAttackCommon, type)) return WeaponRunes();
  const bool isArmor = Names::BlueprintEqualItemType(Names::BlueprintDefenseCommon, type);
  return isArmor || type == CharacteristicsNames::Cloak ? ArmorRunes() : 0;
}

// With 30 Gold and 5 Gems the answer is Gold, 30, as only the first filled counter of `kListed`
// counts. The whole number is tested, so a fraction of a Gem below one whole is passed over.
std::optional<ConsumableAmount> ConsumablesInfo::GetNotNullValue() const {
  const auto first = std::ranges::find_if(kListed, [this](Consumable counter) { return Get(counter) > 0; });
  if (first == kListed.end()) return std::nullopt;
  ConsumableAmount found{std::string(KeyOf(*first)), Get(*first)};
  if (*first == Consumable::EventTournamentScore) found.Key += "_" + EventTournamentKey;
  return found;
}

std::vector<Shared<ConsumablesInfo>> ConsumablesInfo::GetEveryConsumableAsSingle() const {
  std::vector<Shared<ConsumablesInfo>> singles;
  for (const Consumable counter : kListedWithRetired) {
    if (Amount(counter) <= 0) continue;
    const Shared<ConsumablesInfo>& single = singles.emplace_back(New<ConsumablesInfo>());
    // Written directly because `Assign` would clamp a retired amount to 0.
    single->Amount(counter) = Amount(counter);
    if (counter == Consumable::EventTournamentScore) single->EventTournamentKey = EventTournamentKey;
  }
  return singles;
}

std::string ConsumablesInfo::ToString() const {
  std::string text;
  for (const Consumable counter : kPrinted) {
    if (Amount(counter) <= 0) continue;
    if (counter == Consumable::EventTournamentScore) {
      // A score without its tournament key is not printed at all.
      if (EventTournamentKey.empty()) continue;
      text += Format("EventTournamentKey={0}; ", EventTournamentKey);
    }
    // The label for tickets is a plural that is not their key, and `NewbieEventExp` appears in its
    // saved spelling, so this text cannot be looked up by key throughout.
    const std::string_view label = counter == Consumable::ChallengeTicket ? "ChallengeTickets" : InfoOf(counter).name;
    text += Format("{0}={1};", label, counter == Consumable::Gems ? FormatNumber(Gems()) : FormatNumber(Get(counter)));
  }
  return text;
}

// Works on a fresh object, so neither operand changes and their listeners hear nothing. The
// tournament key and the level coefficient are those of `a`, and retired amounts are dropped, as
// in `Apply`.
ConsumablesInfo operator+(const ConsumablesInfo& a, const ConsumablesInfo& b) {
  return ConsumablesInfo().Apply(a).Add(b);
}

// Stops at 0 per counter: 3 - 5 gives 0, so the result does not show what is lacking.
ConsumablesInfo operator-(const ConsumablesInfo& a, const ConsumablesInfo& b) {
  return ConsumablesInfo().Apply(a).Remove(b);
}

// `b` is a set of factors, not a second set of goods; `ChallengeTicket` keeps the amount of `a`.
ConsumablesInfo operator*(const ConsumablesInfo& a, const ConsumablesInfo& b) {
  return ConsumablesInfo().Apply(a).MultiplyAll(b);
}

}  // namespace torvane
