#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/serial/archive.h"
#include "game/battle/collisions/interactable_object.h"
#include "game/battle/components/state_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/i_characteristics_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Arms a character so that he bursts when he dies, hurting the hero if he stands close. A ring round him shows how
/// close, while he lives: the burst comes at once as he falls.
class ExposionOnDeath : public TickableEffect {
 public:
  static constexpr float kVfxSeconds = 2;
  /// The most colliders in its reach that the burst looks through for the hero's.
  static constexpr int kMaxColliders = 20;

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _explosionRange, _explosionDamage);
    TORVANE_KEYS(archive, "vfx", _vfxName, _reachVfxName);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = PrewarmData().WithVfx(_vfxName, enemyCount);
    if (!_reachVfxName.empty()) data.WithVfx(_reachVfxName, enemyCount);
    return data;
  }
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    TickableEffect::OnCreateInFactory(links);
    _once = false;
  }

  /// Arms itself on its first step, and then needs no more.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const Ref<Entity> character = OwnerOf(tickEntity, entityManager);
    if (!character || std::exchange(_once, true)) return;
    const Ref<OnDieEventComponent> dying = character->GetOrAddComponent<OnDieEventComponent>();
    _onDieDelegate = Action<>(this, [this, dying, character, entityManager] { Die(dying, character, entityManager); });
    dying->OnDieEvent.Subscribe(_onDieDelegate);
    // The pool takes the ring off him as he dies.
    if (!_reachVfxName.empty())
      _links->GamePool->VFXPool->TrySpawnOnCharacter(_reachVfxName, character->GameObjectController);
    entityManager->RemoveEntity(tickEntity->Id);
  }

 private:
  void Die(const Ref<OnDieEventComponent>& dying, const Ref<Entity>& character,
           const Ref<EntityManager>& entityManager) {
    if (dying) dying->OnDieEvent.Unsubscribe(_onDieDelegate);
    const Vector3 centre = PositionOf(character);
    const int count = Physics::OverlapSphere(centre, _explosionRange, _collidersCache);
    for (const Ref<Collider>& collider : std::span(_collidersCache).first(count)) {
      const auto owner =
          collider ? PhysicsCollisionCache::TryGetInteractableObjectPair(collider->GetSceneObject()) : std::nullopt;
      if (!owner || !owner->InteractableObject ||
          owner->InteractableObject->InteractableType != InteractableObjectEnum::Player)
        continue;
      // Each of the hero's colliders in reach brings the whole burst on him.
      if (const Ref<Entity> hero = entityManager->GetEntityById(owner->BaseGameObjectController->EntityId))
        _links->CharacteristicsManager->DealDamage(_explosionDamage, hero, character->Id, entityManager, EffectTag(),
                                                   DamageType::normalDamage, DamageLabels::Default, {}, false);
    }
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, kVfxSeconds, centre);
    // Its tick went as it armed itself; the copy goes back to the room's pool, which counted one for each monster.
    DestroySelf();
  }

  /// What the character's death calls.
  Action<> _onDieDelegate;
  std::string _vfxName;
  /// Round him while he lives, as wide as the burst.
  std::string _reachVfxName;
  float _explosionRange = 2;
  float _explosionDamage = 25;
  std::array<Ref<Collider>, kMaxColliders> _collidersCache;
  bool _once = false;
};

TORVANE_TYPE(ExposionOnDeath);

}  // namespace torvane
