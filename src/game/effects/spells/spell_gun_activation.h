#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/inject/inject.h"
#include "engine/input/input.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/effects/spells/spell_gun_component.h"

namespace torvane {

class AbilitiesActivationConfig;
class EntityManager;
class IInputManager;
class InventoryManager;
class LocalDataBase;
class PrefabsConfig;
class PreshowIndicatorManager;
class ShootingSystem;

/// The keys that cast the spells of the three slots by hand, as their buttons do.
inline constexpr std::array kSpellKeys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};

/// Takes each spell-gun slot through its phases. A derived class decides when a slot fires.
class SpellGunActivationBase : public Object {
 public:
  void Init(Ref<SpellGunComponent> spellGunComponent, Ref<EntityManager> entityManager);
  /// Sets `NeedToUse` on the slots that should fire in this frame.
  virtual void CheckActivation() = 0;
  /// Takes away what it shows of the casts to come: while the fight stands still, and as the room ends.
  virtual void HideAim() {}
  virtual void Stop() { HideAim(); }
  void UpdateStates(float deltaTime);

  Event<Ref<SpellGunUsing>> OnStartBeforeAttack;
  Event<Ref<SpellGunUsing>> OnUpdateBeforeAttack;
  Event<Ref<SpellGunUsing>> OnStartAttack;
  Event<Ref<SpellGunUsing>> OnEndAttack;
  Event<Ref<SpellGunUsing>> OnUpdateAfterAttack;
  Event<Ref<SpellGunUsing>> OnEndAfterAttack;

 protected:
  Ref<SpellGunComponent> _spellGunComponent;
  Ref<EntityManager> _entityManager;
  Inject<IInputManager> _inputManager;
  Inject<SpellGunButtonsHolder> _buttons;

 private:
  void Advance(const Ref<SpellGunUsing>& slot, float deltaTime);
};

/// The player fires spells with the HUD's buttons, or with the keys 1 to 3.
class ManualSpellGunActivation : public SpellGunActivationBase {
 public:
  void CheckActivation() override;
};

/// What a mode needs to aim spells by itself.
class AutoSpellGunActivationBase : public SpellGunActivationBase {
 public:
  void HideAim() override { HideIndicators(); }

 protected:
  /// The enemy that the hero aims at, if the slot's spell reaches it.
  Ref<Entity> FindTarget(const SpellGunUsing& slot);
  void ViewIndicators(const Ref<SpellGunUsing>& slot, const Ref<Entity>& target);
  void HideIndicators();

  Inject<AbilitiesActivationConfig> _abilitiesActivationConfig;
  Inject<ShootingSystem> _shootingSystem;

 private:
  Ref<Entity> AimedEnemy() const;
  float ShellSize(const std::string& itemKey, const ParametersDataCollection& parameters);

  Inject<LocalDataBase> _localDataBase;
  Inject<InventoryManager> _inventoryManager;
  Inject<PrefabsConfig> _prefabsConfig;
  Inject<PreshowIndicatorManager> _preshowIndicatorManager;
  /// The slot whose indicators were shown last.
  Ref<SpellGunUsing> _prevSpellGunUsing;
  OrderedMap<std::string, float> _shellSizes;
};

/// Fires whichever spell can go soonest, at a steady pace, and shows its aim a little before.
class AutoSpellGunActivationV1 : public AutoSpellGunActivationBase {
 public:
  void OnInjected() override;
  void CheckActivation() override;

 private:
  Ref<SpellGunUsing> ChooseNext();
  void BeforeActivation();

  Ref<SpellGunUsing> _nextSpellGunUsing;
  Ref<SpellGunUsing> _currentSpellGunUsing;
  Ref<Entity> _target;
  float _nextActivationTime = 0;
  float _prevActivationTime = -1000;
  /// Holds every spell back at the start of a fight.
  float _startDelay = 0;
};

}  // namespace torvane
