/*
 * Builds a run's lists of counters and looks them up by key. The Add methods fill the lists with
 * named entries at 0, and a lookup then hands out the listed object itself, so a write through it
 * shows in the list too. The caches share those objects, which is why the values are changed in
 * place.
 */
#include "game/effects/abilities/abilities_pool_data.h"

#include "engine/serial/archive.h"
#include "game/effects/abilities/abilities_pool_configs.h"

namespace torvane {

TORVANE_TYPE(AbilitiesPoolData);

namespace {

using namespace PoolConstants;

constexpr const char* kTokens[] = {tokenCommon, tokenLife, tokenMagic, tokenMain, tokenMelee, tokenThrow};

// Takes the first listed entry with the key, or makes one at 0 that stays out of the list, and
// remembers either answer. List a parameter before its first lookup: after a miss, a later
// `AddParam` of that key is not found.
template <class T>
Ref<T> Lookup(std::string_view key, const std::vector<Shared<T>>& listed, OrderedMap<std::string, Shared<T>>& cache) {
  Shared<T>& cached = cache[key];
  if (cached) return cached;
  const auto found = std::ranges::find_if(listed, [key](const Shared<T>& parameter) { return parameter->Key == key; });
  return cached = found != listed.end() ? *found : New<T>(key, 0);
}

}  // namespace

void PickedAbilityInfo::Describe(Archive& archive) { TORVANE_FIELDS(archive, AbilityName, AbilitySource); }

void AbilitiesPoolData::Describe(Archive& archive) {
  archive.Field("_floats", Floats);
  archive.Field("_ints", Ints);
  archive.Field("_strings", Strings);
  archive.Field("_pickedAbilities", PickedAbilities);
}

void AbilitiesPoolData::AddTokenParams() {
  for (const char* token : kTokens) AddParam(token, 0);
}

void AbilitiesPoolData::AddNPCParams() {
  for (const char* counter : {CountPriest, CountDemon, CountSharp, CountDark, CountVeryDark}) AddParam(counter, 0);
}

void AbilitiesPoolData::AddAbilitiesParameters(const AbilitiesTokenCostConfig& tokenConfig) {
  for (const AbilityTokenCost& row : tokenConfig.TokenCosts) AddParam(TotalPrefix + row.Name, 0);
}

// Works on the list, so an unlisted key changes nothing. `AddDemonCount` turns 0 into 2, and a
// second call leaves the 2.
void AbilitiesPoolData::ChangeParam(std::string_view paramName, int value) {
  for (const Shared<ParameterInt>& parameter : Ints) {
    if (parameter->Key == paramName && parameter->Value == 0) parameter->Value = value;
  }
}

Ref<ParameterInt> AbilitiesPoolData::GetIntParam(std::string_view key) { return Lookup(key, Ints, _intCache); }

Ref<ParameterFloat> AbilitiesPoolData::GetFloatParam(std::string_view key) { return Lookup(key, Floats, _floatCache); }

OrderedMap<std::string, int> AbilitiesPoolData::GetAbilityTokens() {
  OrderedMap<std::string, int> tokens;
  for (const char* token : kTokens) tokens[token] = GetIntParam(token)->Value;
  return tokens;
}

// Zeroes the entries without replacing them, so cached handles stay good. `Strings` and
// `ShownAbilities` are left as they are.
void AbilitiesPoolData::Reset() {
  for (const auto& parameter : Floats) parameter->Value = 0;
  for (const auto& parameter : Ints) parameter->Value = 0;
  PickedAbilities.clear();
}

}  // namespace torvane
