/*
 * Sets two spheres circling the hero, and lets a second passive strengthen them along with his
 * allies. InitEffect finds or adds the controller on the hero's view, then spawns the spheres at
 * once or after the pool has been filled. Their touches come back through OnCollided, which puts
 * the status on the enemy. The two abilities meet in the public DamageCoef: the boost finds the
 * sphere abilities among the hero's passives and raises it there.
 */
#include "engine/base/type_registry.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/vfx/ability_displays.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Two spheres circle the hero, and put a status on every enemy they touch.
class SpheresAbility : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _elementalEffect, _radius, _offset, _speed);
    TORVANE_KEYS(archive, "vfx", _vfxName);
    archive.Field("_damageCoef", DamageCoef);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, kPooledSpheres * enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    const Ref<SceneObject> view = hero->GameObjectController->GetSceneObject();
    _sphereController = view->GetComponent<SpheresVFXController>();
    // Another pick of the ability finds the component already on the view and shares it, so a hero
    // does not gather several controllers.
    if (!_sphereController) _sphereController = _links->DiContainer->AddComponent<SpheresVFXController>(view);
    // An ability picked in this room has nothing in the pool yet.
    if (_links->GamePool->VFXPool->CanSpawn(_vfxName, kSpheres)) {
      ApplySpheresVFX();
    } else {
      // InitEffect returns without waiting, so the sphere handles may still be null for a while
      // after it.
      PreloadAndApplyVFX().Forget();
    }
  }

  /// The status's damage, as a share of the hero's force.
  float DamageCoef = 0.2f;

 private:
  static constexpr int kSpheres = 2;
  /// Enough for the same ability to be picked again in one room.
  static constexpr int kPooledSpheres = 6;

  void ApplySpheresVFX() {
    _sphere0 = SpawnSphere();
    if (!_sphere0) return;
    _sphere1 = SpawnSphere();
    if (!_sphere1) return;
    _sphereController->InitWithSpheres(_sphere0->GetTransform(), _sphere1->GetTransform(), _speed, _radius, _offset);
  }

  Ref<CollidedVFXView> SpawnSphere() {
    const Ref<VFXView> sphere = _links->GamePool->VFXPool->TrySpawn(
        _vfxName, PositionOf(_links->LocalDataBase->PlayerEntity), Quaternion::Identity, nullptr);
    if (!sphere) return nullptr;
    // The effect named by the data must have a view of this class, as the result is used without a
    // check.
    const auto touching = sphere.Cast<CollidedVFXView>();
    // Both kinds of contact lead to one handler, so the spheres work whether their colliders are
    // triggers or solid.
    touching->TriggerEnter.Subscribe(this, &SpheresAbility::OnCollided);
    touching->CollisionEnter.Subscribe(this, &SpheresAbility::OnCollided);
    return touching;
  }

  Task<> PreloadAndApplyVFX() {
    // Asks for 6 where one pick uses 2, which leaves room for two more picks.
    co_await PoolMissingVfx(_links, PrewarmData().WithVfx(_vfxName, kPooledSpheres));
    ApplySpheresVFX();
  }

  void OnCollided(int entityId) {
    const Ref<UnitCharacteristics> hero = _links->LocalDataBase->PlayerCharacteristics();
    // The spheres may still touch enemies once the hero has fallen; such touches do nothing.
    if (hero->MainParams->FloatOr(CharacteristicsNames::Health) <= 0) return;
    // The damage is worked out at each touch, so a change of force or coefficient counts from the
    // next one. A force of 100 at 0.2 gives 20, and 30 once a boost has made it 0.3.
    _links->ElementalEffectFactory->CreateElementalEffectOnEnemy(entityId, _links->EffectFactory->EntityMngr,
                                                                 _elementalEffect,
                                                                 ForceFormulas::PlayerForce(hero) * DamageCoef, true);
  }

  void OnDestroy() override {
    if (_sphereController) _sphereController->Release();
  }

  Shared<BaseEffect> _elementalEffect;
  std::string _vfxName;
  float _radius = 5;
  /// Their height over the floor.
  float _offset = 1.5f;
  /// Turns a second.
  float _speed = 1.5f;
  Ref<CollidedVFXView> _sphere0;
  Ref<CollidedVFXView> _sphere1;
  Ref<SpheresVFXController> _sphereController;
};

/// Allies hit harder, and so do the spheres that the hero has already.
class SupportAttackBoost : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _petDamageBoost, _spheresDamageBoost);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    // A second subscription would raise each ally's hit twice: 100 with a boost of 0.5 would
    // become 225 instead of 150.
    if (_init) return;
    PlayerPassiveAbility::InitEffect(hero);
    // The damage comes by reference and is changed in place, so the raiser of the event sees the
    // higher figure.
    _links->EquipSetManagerGame->ActionOnAllyDamageEnemy.Subscribe(
        this,
        [this](const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType type,
               std::string_view weaponType, std::string& label, float& damage) { damage += damage * _petDamageBoost; });
    for (const Ref<BaseEffect>& ability : EffectsHelper::GetPassives(hero)) {
      const auto spheres = ability.As<SpheresAbility>();
      if (spheres && !Contains(_spheresAbilities, spheres)) {
        // Multiplies what is there, so separate boosts compound: two of 0.5 take 0.2 to 0.3 and
        // then to 0.45. The list belongs to this ability and stops only its own repeats.
        spheres->DamageCoef *= 1 + _spheresDamageBoost;
        _spheresAbilities.push_back(spheres);
      }
    }
  }

 private:
  // Both boosts are shares to add, not factors: 0 changes nothing, and 0.25 means a quarter more.
  float _petDamageBoost = 0;
  float _spheresDamageBoost = 0;
  /// Those boosted already, each once.
  std::vector<Ref<SpheresAbility>> _spheresAbilities;
};

TORVANE_TYPE(SpheresAbility);
TORVANE_TYPE(SupportAttackBoost);

}  // namespace torvane
