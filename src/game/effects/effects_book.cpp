/*
 * Fills the lists of effects from their content folders on load and answers lookups over them. One
 * table pairs each list with its folder, and both the loading and the name index walk it, so a new
 * list needs a row there to be filled and found. The index is built at the first lookup by name
 * and then kept, so later changes to the lists don't reach it.
 */
#include "game/effects/effects_book.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/base/type_registry.h"
#include "game/effects/base_effect.h"
#include "game/effects/loadout/loadout_interfaces.h"

namespace torvane {

namespace {

/// One list of the book, and the folder of content that fills it.
struct Section {
  EffectsBook::Effects EffectsBook::* list;
  std::string_view folder;
};

// The order of the rows decides which effect wins a shared name: one in both effects/passive and
// effects/debuffs is found as the debuff.
constexpr Section kSections[] = {
    {&EffectsBook::PlayerPassiveEffects, "effects/passive"},
    {&EffectsBook::tickableEffects, "effects/tickable"},
    {&EffectsBook::InstantEffects, "effects/instant"},
    {&EffectsBook::GunsmithEffects, "effects/gunsmith"},
    {&EffectsBook::Debuffs, "effects/debuffs"},
    {&EffectsBook::EnemyMechEffects, "effects/enemy_mechs"},
    {&EffectsBook::EquipSetEffects, "effects/loadout"},
    {&EffectsBook::CharacterSkinEffects, "effects/skins"},
};

}  // namespace

TORVANE_TYPE(EffectsBook);
TORVANE_KEY_KIND("effect", [](std::string_view name) {
  return bool(Assets::Load<EffectsBook>(EffectsBook::kKey)->GetConfigByName(name));
});

std::optional<TermParameters> EffectsBook::GetParametersByMech(Ref<BaseEffect> effect, int currentAmount) {
  if (!effect) return std::nullopt;
  // The role is used unchecked, so a non-empty effect must be an `IMechParameterEffect`.
  const auto mech = effect.Cast<IMechParameterEffect>();
  return TermParameters{
      {VALUE, mech->GetCurrentValue(currentAmount)}, {MAX_VALUE, mech->GetMaxValue()}, {CURRENT_AMOUNT, currentAmount}};
}

bool EffectsBook::CheckMechParam(const Ref<BaseEffect>& item, std::string_view mechParam) {
  const auto mech = item.As<IMechParameterEffect>();
  return mech && mech->GetMechParamName() == mechParam;
}

void EffectsBook::OnLoaded() {
  for (const Section& section : kSections) this->*section.list = Assets::LoadAll<BaseEffect>(section.folder);
}

Ref<BaseEffect> EffectsBook::GetEffectByMech(std::string_view mechParam) const {
  // The first match wins here, whereas in the name index the last one does.
  const auto found =
      std::ranges::find_if(EquipSetEffects, [&](const auto& effect) { return CheckMechParam(effect, mechParam); });
  return found == EquipSetEffects.end() ? nullptr : *found;
}

bool EffectsBook::IsDebuff(std::string_view effectName) const {
  // Reads the list and not the index, so a debuff still counts when a later list has taken its
  // name.
  return std::ranges::any_of(Debuffs, [&](const auto& effect) { return effect->EffectTypeName() == effectName; });
}

OrderedMap<std::string, Ref<BaseEffect>> EffectsBook::GenerateEffectsDictionary() const {
  OrderedMap<std::string, Ref<BaseEffect>> byName;
  for (const Section& section : kSections) {
    for (const Shared<BaseEffect>& effect : this->*section.list)
      byName.insert_or_assign(effect->EffectTypeName(), effect);
  }
  return byName;
}

Ref<BaseEffect> EffectsBook::Find(std::string_view effectTypeName) const {
  // An index that comes out empty is built again at the next lookup.
  if (_effectsAsDict.empty()) _effectsAsDict = GenerateEffectsDictionary();
  return _effectsAsDict.GetOr(effectTypeName);
}

}  // namespace torvane
