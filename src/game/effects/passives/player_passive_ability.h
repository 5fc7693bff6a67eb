#pragma once

#include <string_view>
#include <vector>

#include "game/data/parameters/characteristics_parameter.h"
#include "game/effects/base_effect.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/spells/spell_action.h"

namespace torvane {

class ParametersDataCollection;

/// An ability that the hero keeps for the run. The effect system initialises a new copy on him in every room.
class PlayerPassiveAbility : public BaseEffect {
 public:
  PlayerPassiveAbility() { EventTypes = {EventType::ApplyOnPlayer}; }

  using BaseEffect::InitEffect;
  /// An override of either form must come through here, or it is initialised again in every step.
  void InitEffect(const Ref<Entity>& entity) override { _init = true; }
  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}
};

/// An on-hit ability with nothing but its hooks.
class SimpleEffectWithBulletCollisionEvent : public PlayerPassiveAbility {
 public:
  SimpleEffectWithBulletCollisionEvent() { EventTypes = {EventType::ApplyOnPlayerBulletCollision}; }
};

/// Adds to and multiplies a character's parameters.
class CharacteristicsPassiveAbility : public PlayerPassiveAbility, public virtual ICharacteristicsModifierAbility {
 public:
  CharacteristicsPassiveAbility() { EventTypes = {EventType::CharacteristicsModifierAbility}; }

  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  void InitCharacteristics(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager,
                           bool isStart) override;
  virtual void DeinitCharacteristics(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager);

 protected:
  std::vector<CharacteristicsParameter> _parametersToAdd;
  /// Each multiplies by one plus its value.
  std::vector<CharacteristicsParameter> _parametersToMultiply;
  /// Changes the base characteristics too, not only the character's own.
  bool _applyToBothConfigs = false;
  /// Each multiplication takes or gives a whole number, its share rounded half to even, as a price shown in whole
  /// points is: the devil takes the very points of the maximum health that his offer names, where the bar, which counts
  /// up to the next whole point, could show a point more or less gone for a fifth with a fraction. Taken off again, the
  /// share is only divided out.
  bool _wholeShares = false;

 private:
  std::vector<Ref<ParametersDataCollection>> AffectedParameters(const Ref<Entity>& target) const;
  void Apply(ParametersDataCollection& parameters, const Ref<Entity>& target, bool isStart) const;
  static void KeepHealthWithinMaximum(ParametersDataCollection& parameters);
};

/// Gives a spell gun a chance of skipping its cooldown.
class InstantCdPassiveAbility : public CharacteristicsPassiveAbility {
 public:
  static constexpr char ThrowVFX[] = "vfx_Cooldown_Discard";
  static constexpr char MagicVFX[] = "vfx_FutureMagician";

  static std::string_view GetVFXName(SpellAction spellType) {
    return spellType == SpellAction::Magic ? MagicVFX : ThrowVFX;
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
};

/// Grants the effect of an equipment set, whatever the hero wears.
class EquipSetAbilitieEffect : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override;
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  using PlayerPassiveAbility::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

  Shared<BaseEffect> CurrentEffect;

 private:
  Shared<BaseEffect> _setEffect;
  int _setQuantity = 4;
};

/// Fires an attack of its own along with one of the hero's weapons.
class WeaponAbilitieEffect : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

  bool GoesWith(torvane::SpellAction action) const {
    return SpellAction == action || SpellAction == torvane::SpellAction::None;
  }

  Shared<BaseEffect> WeaponEffect;
  /// `None` goes with every spell gun.
  torvane::SpellAction SpellAction = torvane::SpellAction::Basic;
  /// The copy that was fired or prepared last.
  Ref<BaseEffect> CurrentEffect;
};

}  // namespace torvane
