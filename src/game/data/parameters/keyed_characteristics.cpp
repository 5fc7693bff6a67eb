/*
 * Adds, subtracts and overwrites values in a flat list of keyed floats, for a character's base
 * values and for working copies of them. Talents, items and parameter lists go through a lookup by
 * key, and what happens on a missing key depends on the path: additions report it through
 * OnMissing, the other changes skip it. Running values live in the same list under a prefixed key
 * and are created from their base entry, so the base must be there first.
 */
#include "game/data/parameters/keyed_characteristics.h"

#include "engine/serial/archive.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/inventory/inventory.h"
#include "game/inventory/talents/talents_manager.h"
#include "game/save/save_game.h"

namespace torvane {

TORVANE_TYPE(BasicCharacteristics);

namespace {

namespace Names = CharacteristicsNames;

constexpr char kCurrentPrefix[] = "current_";

}  // namespace

// The pointer leads into Parameters, so it holds only until an entry is added or erased. The
// search is linear, and of two entries with one key the second is out of reach.
CharacteristicsParameter* KeyedCharacteristics::operator[](std::string_view id) {
  const auto found = std::ranges::find(Parameters, id, &CharacteristicsParameter::Key);
  return found == Parameters.end() ? nullptr : &*found;
}

void KeyedCharacteristics::Add(std::string_view key, float amount) {
  if (CharacteristicsParameter* entry = (*this)[key]) {
    entry->Value += amount;
  } else {
    OnMissing(key);
  }
}

// Taking an item off is the same addition with a sign of -1, so it reports missing keys just as
// putting it on does.
void KeyedCharacteristics::AddItem(const SerializableItem& item, float sign) {
  for (const auto& parameter : item.MultiplyParams->Floats()) Add(parameter->Key, sign * parameter->Value);
}

void KeyedCharacteristics::ApplyTalent(const TalentsManager& talentsManager, Ref<SerializableTalent> talent) {
  // The amount is chosen by the talent's level at the time of the call. Applying the talent again
  // after a level-up adds the new amount on top of the old one.
  for (const TalentParameter& parameter : talentsManager.GetTalentParameters(talent))
    Add(parameter.Key, parameter[talent->Level]);
}

void KeyedCharacteristics::TakeOffParam(const CharacteristicsParameter& parameter) {
  if (CharacteristicsParameter* entry = (*this)[parameter.Key]) entry->Value -= parameter.Value;
}

void KeyedCharacteristics::OverwriteParam(const CharacteristicsParameter& parameter) {
  if (CharacteristicsParameter* entry = (*this)[parameter.Key]) entry->Value = parameter.Value;
}

void KeyedCharacteristics::ApplyParams(const List& list) {
  for (const CharacteristicsParameter& parameter : list) ApplyParam(parameter);
}

void KeyedCharacteristics::TakeOffParams(const List& list) {
  for (const CharacteristicsParameter& parameter : list) TakeOffParam(parameter);
}

void KeyedCharacteristics::OverwriteParams(const List& list) {
  // Has to come before the loop: a record of a running value would otherwise find no entry and be
  // dropped. The call is virtual, so a derived class's own running entries are created too.
  AddAdditionalParams();
  for (const CharacteristicsParameter& parameter : list) OverwriteParam(parameter);
}

void KeyedCharacteristics::AddCurrentParamForKey(std::string_view key, bool initAsMax) {
  const std::string currentKey = kCurrentPrefix + std::string(key);
  const CharacteristicsParameter* base = (*this)[key];
  // An existing running entry is left alone, which makes repeated calls harmless. The base value
  // is read into the new entry before push_back can move the list that base points into.
  if (base && !(*this)[currentKey]) Parameters.push_back({currentKey, initAsMax ? base->Value : 0});
}

void KeyedCharacteristics::AddAdditionalParams() {
  // With a Health of 120 the running entry starts at 120, while those in the loop below start at
  // 0.
  AddCurrentParamForKey(Names::Health, true);
  for (const char* key : {Names::Experience, Names::TimeBeforeAttack, Names::TimeAfterAttack})
    AddCurrentParamForKey(key, false);
}

KeyedCharacteristics::List KeyedCharacteristics::GetCurrents() const {
  List currents = Parameters;
  std::erase_if(currents, [](const CharacteristicsParameter& entry) { return !entry.Key.starts_with(kCurrentPrefix); });
  return currents;
}

CreatureCharacteristics::CreatureCharacteristics(List parameters) {
  Parameters = std::move(parameters);
  // A virtual call in a constructor reaches no further than this class, so the base version runs
  // here. The running entries that only BasicCharacteristics adds are present if the given list
  // already held them.
  AddAdditionalParams();
}

// Everything is added to what is there, so a second call on the same copy would count each talent
// and item twice.
void CreatureCharacteristics::ApplyAll(const SaveGame& saveGame, const TalentsManager& talentsManager) {
  for (const auto& talent : saveGame.TalentsInfo.Talents) ApplyTalent(talentsManager, talent);
  for (const auto& item : saveGame.Inventory->WornItems) ApplyItem(*item);
}

void CreatureCharacteristics::AddAdditionalCoef(const LocalDataBase& localDataBase) {
  const LevelModelDB& level = *localDataBase.LevelModel();
  const auto scale = [&](std::string_view key, float coefficient) {
    // An entry of 50 with a coefficient of 0.2 becomes 60. One of 3 with a coefficient of -0.9
    // would become 0.3 and is raised to 1, and so is an entry of 0.
    if (CharacteristicsParameter* entry = (*this)[key])
      entry->Value = std::max(entry->Value + entry->Value * coefficient, 1.f);
  };
  scale(Names::Health, level.EnemyAdditionalHpCoef);
  scale(Names::EnemyDMG, level.EnemyAdditionalDamageCoef);
  scale(Names::TouchDMG, level.EnemyAdditionalDamageCoef);
  scale(Names::DeathGoldQuantity, level.EnemyAdditionalDropGoldCoef);
}

void BasicCharacteristics::Describe(Archive& archive) { archive.Fields("_id, _parameters", {Id, Parameters}); }

void BasicCharacteristics::AddAdditionalParams() {
  KeyedCharacteristics::AddAdditionalParams();
  AddCurrentParamForKey(Names::GlidingImpulseMax, true);
}

void BasicCharacteristics::OverwriteCurrentParams(const List& list) {
  for (const CharacteristicsParameter& current : list) {
    if (!current.Key.starts_with(kCurrentPrefix)) continue;
    // Unlike OverwriteParam, this creates the entry when it is lacking. The pointer is looked up
    // anew for each record because emplace_back may move the whole list.
    CharacteristicsParameter* entry = (*this)[current.Key];
    (entry ? *entry : Parameters.emplace_back()) = current;
  }
}

void BasicCharacteristics::SetEquipForces(float equipForce) {
  if (CharacteristicsParameter* entry = (*this)[Names::EquipForce]) entry->Value = equipForce;
}

// Reached from Add alone, so a missing key is reported for items, talents and applied parameters,
// but not for overwriting or for TakeOffParam.
void BasicCharacteristics::OnMissing(std::string_view key) const {
  FirebaseAnalyticsWrapper::LogWarning(fmt::format("There is no such parameter as {}", key));
}

}  // namespace torvane
