#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/attacks/dash_states.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/base_ai_state.h"
#include "game/battle/components/state_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/hazards/enemy_mech_effect.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/characters/damage/visual_damage.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// A shield that turns the hero's hits away from a monster's front, but for while the monster attacks.
class EnemyShieldedEffect : public EnemyMechEffect {
 public:
  void Describe(Archive& archive) override {
    EnemyMechEffect::Describe(archive);
    TORVANE_FIELDS(archive, _visualDamageScale, _fadeTime, _shieldAreaDegrees, _shieldOffsetDegrees);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(parameters.empty() ? _vfxName : parameters.front(), enemyCount);
  }

  void SetParameters(std::span<const std::string> parameters) override {
    if (!parameters.empty()) _vfxName = parameters.front();
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& monster, const Ref<EntityManager>& entityManager) override {
    if (std::exchange(_init, true)) return;
    _isShieldActive = false;
    _vfxView = nullptr;
    _characterEntity = monster;
    _entityManager = entityManager;
    const ParametersDataCollection& parameters = MainParamsOf(monster);
    // A pooled copy may have served a monster with an arc of its own.
    _arc = parameters.FloatOr(CharacteristicsNames::ShieldAreaDegrees, _shieldAreaDegrees);
    _offset = parameters.FloatOr(CharacteristicsNames::ShieldOffsetDegrees, _shieldOffsetDegrees);
    if (const auto brain = monster->GetComponent<AIComponent>()) {
      _aiComponent = brain;
      brain->AI->OnSwitchState.Subscribe(this, &EnemyShieldedEffect::OnSwitchState);
    }
    _vfxView = _links->GamePool->VFXPool->TrySpawnOnCharacter(_vfxName, monster->GameObjectController);
    if (_vfxView) {
      _vfxView->GetTransform()->SetLocalRotation(Quaternion::Euler(0, _offset, 0));
      if ((_shieldController = _vfxView->GetComponentInChildren<ShieldController>(true))) {
        _shieldController->Init(monster->Id, _arc, 0, std::nullopt, {});
        _shieldController->OnProtected.Subscribe(this, &EnemyShieldedEffect::Punch);
      }
      if (_visualDamageScale) _visualDamageScale->Init(_vfxView->GetTransform());
      _collider = _vfxView->GetComponentInChildren<Collider>(true);
      SetActiveShield(true);
      _links->GamePool->VFXPool->OnObjectDespawned.Subscribe(this, &EnemyShieldedEffect::OnPutAway);
    }
    _links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(this, &EnemyShieldedEffect::OnHit);
    HearDeathOf(monster);
  }

 private:
  static bool IsAttack(const Ref<BaseAiState>& state) {
    return state.Is<AttackState>() || state.Is<DashState>() || state.Is<JumpAttackState>();
  }

  void SetActiveShield(bool active) {
    if (_isShieldActive == active) return;
    _isShieldActive = active;
    if (_shieldController) {
      _shieldController->SetActiveShield(active);
    } else if (_vfxView) {
      _vfxView->SetActiveVFX(active);
    }
    if (_collider) _collider->SetEnabled(active);
  }

  void OnSwitchState(const Ref<BaseAiState>& state) {
    if (_shieldController && _vfxView) SetActiveShield(!IsAttack(state));
  }

  void Punch() {
    if (_shieldController && _visualDamageScale) _visualDamageScale->StartTween();
  }

  void OnHit(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType type,
             std::string_view weaponType, std::string& label, float& damage) {
    if (enemy != _characterEntity || !_isShieldActive) return;
    if (!weaponType.empty() && PassesShields(SpellGunAttackType(weaponType))) return;
    if (!IsInProtectedArc()) return;
    label = DamageLabels::IgnoredDamage;
    damage = 0;
    Punch();
    EffectsHelper::RemoveStatuses(_characterEntity->Id, _entityManager);
  }

  /// Blows that fall from above, or burst on the ground, go round a shield.
  static bool PassesShields(const std::string& attackType) {
    return attackType.find(AttackTypes::DisAreaAtt) != std::string::npos || attackType == AttackTypes::BallisticBombAtt;
  }

  /// Of the hero's spell gun that is of this item type; empty when none is.
  std::string SpellGunAttackType(std::string_view itemType) const {
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    const auto guns = hero ? hero->GetComponent<SpellGunComponent>() : nullptr;
    if (!guns) return {};
    for (const Shared<SpellGunUsing>& slot : guns->SpellGunUsings) {
      if (!slot->SpellGunItem || slot->SpellGunItem->ItemType != itemType) continue;
      const auto config = _links->InventoryManager->GetItemConfigByKey(slot->SpellGunItem->Key);
      return config ? config->Characteristics->MainParams->StringOr(CharacteristicsNames::AttackType) : std::string();
    }
    return {};
  }

  bool IsInProtectedArc() const {
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    if (!hero) return false;
    const Vector3 towardsMonster = (PositionOf(_characterEntity) - PositionOf(hero)).WithY(0);
    const Vector3 forward = TransformOf(_characterEntity)->Forward().WithY(0);
    const float angle = Vector3::Angle(towardsMonster, forward);
    return std::abs(angle + _offset - 180) < _arc * 0.5f;
  }

  /// His shield drops as he dies, whatever fells him: a death with no killer (a trap, a burn that names nobody, his
  /// summoner's end) raises no kill, and a shield left up over his fading body would swallow the shots that fly on
  /// through where he stood.
  void HearDeathOf(const Ref<Entity>& monster) {
    monster->GetOrAddComponent<OnDieEventComponent>()->OnDieEvent.Subscribe(this, &EnemyShieldedEffect::OnDeath);
  }

  void OnDeath() {
    SetActiveShield(false);
    // It lets go of the shield as the pool takes it back.
    if (_vfxView) _links->GamePool->VFXPool->DespawnAsync(_vfxName, _vfxView, _fadeTime);
  }

  /// The shield goes back to the pool some time after its monster falls, however he falls, and the next shielded
  /// monster may take it: this copy lasts the room, and must no longer punch it at the blocks it makes for him.
  void OnPutAway(const std::string&, const Ref<VFXView>& view) {
    if (!_vfxView || view != _vfxView) return;
    if (_shieldController) _shieldController->OnProtected.Unsubscribe(this, &EnemyShieldedEffect::Punch);
    _vfxView = nullptr;
    _shieldController = nullptr;
    _collider = nullptr;
    _links->GamePool->VFXPool->OnObjectDespawned.Unsubscribe(this, &EnemyShieldedEffect::OnPutAway);
  }

  std::string _vfxName = "vfx_AztecShield";
  Shared<VisualDamageScale> _visualDamageScale;
  float _fadeTime = 0.4f;
  float _shieldAreaDegrees = 360;
  float _shieldOffsetDegrees = 0;

  /// This monster's arc and its turn from his front.
  float _arc = 360;
  float _offset = 0;
  Ref<VFXView> _vfxView;
  Ref<ShieldController> _shieldController;
  Ref<Collider> _collider;
  bool _isShieldActive = false;
  Ref<Entity> _characterEntity;
  Ref<AIComponent> _aiComponent;
  Ref<EntityManager> _entityManager;
};

TORVANE_TYPE(EnemyShieldedEffect);

}  // namespace torvane
