/*
 * Holds two monster mechanics that last as long as their copy and react to events. One scales the
 * monster's view, its navigation radius and its collider on initialisation, and undoes this when
 * the view returns to its pool or the effect is destroyed. The other follows the monster's AI
 * states: while an attack is being prepared it shows a shell, wipes statuses and turns the hero's
 * hits into ignored ones. Both take their monster once, in InitEffect, and ignore later calls.
 */
#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/base_ai_state.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/hazards/enemy_mech_effect.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/characters/damage/visual_damage.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Makes a monster larger or smaller, by the factor in its mechanic.
class EnemyAddSizeChangeEffect : public EnemyMechEffect {
 public:
  // Call it before InitEffect, which applies the factor. A missing, unreadable, zero or negative
  // number becomes 1, so "1.5" enlarges by half and "-2" changes nothing; Restore can then divide
  // by the factor.
  void SetParameters(std::span<const std::string> parameters) override {
    const float factor = parameters.empty() ? 0 : TryParseFloat(parameters.front()).value_or(0);
    _factor = factor > 0 ? factor : 1;
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& monster) override {
    if (std::exchange(_init, true)) return;
    _view = EnemyViewOf(monster);
    Scale(_factor, _factor);
    if (_view) _links->GamePool->EnemyViewPool->OnObjectDespawned.Subscribe(this, &EnemyAddSizeChangeEffect::OnPutAway);
  }

 private:
  /// The view goes back to a pool, from which a monster of the usual size may take it: it goes back at its own size
  /// as its monster fades, for the copy lasts the room.
  void OnPutAway(const std::string&, const Ref<EnemyView>& view) {
    // The pool reports other monsters' views as well, so the view is compared first.
    if (view == _view) Restore();
  }
  void OnDestroy() override { Restore(); }

  // Both the pool and the destruction of the effect lead here, and the emptied _view makes the
  // second call do nothing. Scale has to run before _view is cleared, since it gives up without
  // one.
  void Restore() {
    if (!_view) return;
    Scale(1 / _factor, 1);
    _view = nullptr;
    _links->GamePool->EnemyViewPool->OnObjectDespawned.Unsubscribe(this, &EnemyAddSizeChangeEffect::OnPutAway);
  }

  // The factor multiplies the present sizes, while punchScale is set outright. With a factor of
  // 1.5, an agent radius of 0.4 becomes 0.6, and 1 / 1.5 brings it back to 0.4; the punch scale
  // goes to 1.5 and then to 1.
  void Scale(float factor, float punchScale) const {
    if (!_view) return;
    if (const auto animator = _view->GetAnimator())
      animator->GetTransform()->SetLocalScale(animator->GetTransform()->LocalScale() * factor);
    if (const auto agent = _view->GetNavMeshAgent()) agent->radius *= factor;
    if (const auto capsule = _view->GetCollider().As<CapsuleCollider>()) capsule->SetRadius(capsule->Radius() * factor);
    if (const auto sphere = _view->GetCollider().As<SphereCollider>()) sphere->SetRadius(sphere->Radius() * factor);
    if (const auto damage = _view->GetVisualDamage()) damage->GetVisualDamageScale()->SetMultiplyScale(punchScale);
  }

  float _factor = 1;
  Ref<EnemyView> _view;
};

/// A monster that hides in a shell while it prepares an attack: no hit or status reaches it there.
class EnemyShellCoverEffect : public EnemyMechEffect {
 public:
  void Describe(Archive& archive) override {
    EnemyMechEffect::Describe(archive);
    TORVANE_FIELDS(archive, _visualDamageScale);
    TORVANE_KEYS(archive, "vfx", _vfx);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfx, enemyCount);
  }

  void SetParameters(std::span<const std::string> parameters) override {}

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& monster, const Ref<EntityManager>& entityManager) override {
    if (std::exchange(_init, true)) return;
    _monster = monster;
    _entityManager = entityManager;
    monster->GetComponent<AIComponent>()->AI->OnSwitchState.Subscribe(this, &EnemyShellCoverEffect::OnSwitchState);
    _links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(this, &EnemyShellCoverEffect::OnHit);
  }

 private:
  // Runs at each change of state, not just on entering or leaving cover. IgnoreBadEffects is
  // therefore written as 1 or 0 every time, and the former shell is returned before a new one is
  // spawned, so two never stand at once.
  void OnSwitchState(const Ref<BaseAiState>& state) {
    _isCovered = state.Is<BeforeAttackState>();
    MainParamsOf(_monster).SetInt(CharacteristicsNames::IgnoreBadEffects, _isCovered);
    if (const Ref<VFXView> shell = std::exchange(_shell, nullptr))
      _links->GamePool->VFXPool->DespawnAsync(_vfx, shell, 0);
    if (!_isCovered) return;
    _shell = _links->GamePool->VFXPool->TrySpawnOnCharacter(_vfx, _monster->GameObjectController);
    if (_shell && _visualDamageScale) _visualDamageScale->Init(_shell->GetTransform());
    // The parameter set above concerns statuses still to come; those the monster already carries
    // are taken off here.
    RemoveStatuses();
  }

  // The label and the damage are references, so what is written here is what the raiser of the
  // event sees. Cover rests on _isCovered and not on the shell: if the pool had no view to give,
  // the hit is still ignored, just without the punch.
  void OnHit(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType type,
             std::string_view weaponType, std::string& label, float& damage) {
    if (enemy != _monster || !_isCovered) return;
    label = DamageLabels::IgnoredDamage;
    damage = 0;
    if (_shell && _visualDamageScale) _visualDamageScale->StartTween();
    RemoveStatuses();
  }

  void RemoveStatuses() const { EffectsHelper::RemoveStatuses(_monster->Id, _entityManager); }

  std::string _vfx = "vfx_SnailShield";
  Shared<VisualDamageScale> _visualDamageScale;

  Ref<Entity> _monster;
  Ref<EntityManager> _entityManager;
  Ref<VFXView> _shell;
  bool _isCovered = false;
};

TORVANE_TYPE(EnemyAddSizeChangeEffect);
TORVANE_TYPE(EnemyShellCoverEffect);

}  // namespace torvane
