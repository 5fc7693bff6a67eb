#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/core/ecs/base_system.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/effects/spells/spell_gun_component.h"

namespace torvane {

class AbilitiesActivationConfig;
class EffectManager;
class EnemyGameCounterSystem;
class EquipSetManagerGame;
class GamePool;
class InventoryManager;
class ISoundManager;
class LocalDataBase;
class PlayerView;
class PrefabsConfig;
class PreshowIndicatorManager;
class SpellGunActivationBase;
class VFXView;

/// The values of the hero's animator parameter "SpellGunType".
struct SpellGunAnimationsName {
  static constexpr int Idle = 0;
  static constexpr int ContinueAnimation = -1;
  static int GetTypeForBeforeAttackState(SpellAction action) {
    return action == SpellAction::Basic ? Idle : static_cast<int>(action) + 1;
  }
};

/// Fires the hero's spell guns, and keeps their cooldowns.
class SpellGunSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;

  /// These end the slot's cooldown.
  void CallResetSpellGunUsing(int slot);
  void CallResetSpellGunUsing(SpellGunUsing& slot) { slot.NeedToReset |= bool(slot.SpellGunItem); }

  Ref<SpellGunActivationBase> CurrentSpellGunActivation() const { return _currentSpellGunActivation; }

 private:
  /// The glow on a spell gun's button whose cooldown ended at once, and its key in the pool.
  struct CooldownVfx {
    std::string key;
    Ref<VFXView> view;
  };

  Task<> Run();
  Task<> Fight();
  void InitSpellGuns();
  void InitSpell(SpellGunUsing& slot) const;
  void InitActivation();

  void OnStartBeforeAttack(Ref<SpellGunUsing> slot);
  void OnStartAttack(Ref<SpellGunUsing> slot);
  void OnEndAttack(Ref<SpellGunUsing> slot);
  void OnUpdateAfterAttack(Ref<SpellGunUsing> slot);
  void OnEndAfterAttack(Ref<SpellGunUsing> slot);
  void InterruptAttack();
  void PutGunAway();
  void ResetSpellGunUsing(SpellGunUsing& slot);
  void CheckInstantCd(SpellGunUsing& slot);
  void DepsawnSpellTypeCDVfx(int slotIndex);

  /// On the slot's button, and in the run's state.
  void PublishCooldown(const SpellGunUsing& slot, float remaining, float full) const;
  void LockButtons(bool locked) const;
  void SetTutorialHighlight(int slotIndex, bool active) const;
  void SetPose(int pose) const;
  Vector3 DirectionToTarget() const;
  Ref<PlayerView> HeroView() const;

  Inject<Container> _container;
  Inject<LocalDataBase> _localDataBase;
  Inject<InventoryManager> _inventoryManager;
  Inject<SpellGunButtonsHolder> _buttons;
  Inject<EffectManager> _effectManager;
  Inject<EquipSetManagerGame> _equipSetManagerGame;
  Inject<AbilitiesActivationConfig> _abilitiesActivationConfig;
  Inject<PrefabsConfig> _prefabsConfig;
  Inject<PreshowIndicatorManager> _preshowIndicatorManager;
  Inject<GamePool> _gamePool;
  Inject<EnemyGameCounterSystem> _enemyGameCounterSystem;
  Inject<ISoundManager> _soundManager;

  Task<> _cor;
  Ref<Entity> _playerEntity;
  Ref<SpellGunComponent> _spellGunComponent;
  Shared<SpellGunActivationBase> _currentSpellGunActivation;
  /// The slot that is casting, and its prepared spell.
  Ref<SpellGunUsing> _currentSpellGunUsing;
  Ref<BaseEffect> _currentSpell;
  std::array<CooldownVfx, SpellGunComponent::kCastingSlots> _despawnCDVfxs;
};

}  // namespace torvane
