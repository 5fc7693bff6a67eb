/*
 * Starts copies of effects, so that the effect passed in as a pattern is left as it is. The
 * methods share an order: make the copy, hand it its damage, label or place, initialise it where
 * needed, and give it to the effect factory to run. `Burst` and `Tick` differ in taking a copy
 * that the caller has already made. Effects tied to a character tick under his id, while areas and
 * volleys tick under `kNoOwner`.
 */
#include "game/effects/helpers/effect_launcher.h"

#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/statuses/elemental_wave_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

// Each setting is offered only to a copy with the matching interface, so any kind of status can be
// passed. All of them come before `InitEffect`, which may already use them.
void EffectLauncher::Inflict(const Ref<BaseEffect>& status, const Ref<Entity>& enemy, float damage,
                             std::string_view weaponTypeName, std::optional<float> freezeTime) const {
  if (!status || !enemy) return;
  const Shared<BaseEffect> copy = _links->BaseEffectFactory->Create(status);
  copy->SetTag(Tag::Player);
  if (const auto labelled = copy.As<IWeaponEffect>()) labelled->WeaponTypeName = weaponTypeName;
  // Without a `freezeTime` the copy keeps its own.
  if (const auto freeze = copy.As<IFreezeTime>(); freeze && freezeTime) freeze->SetFreezeTime(*freezeTime);
  if (const auto elemental = copy.As<IElementalDamageEffect>()) elemental->SetDamage(damage);
  copy->InitEffect(enemy);
  _links->EffectFactory->TickOrRun(copy, enemy);
}

// Starts the effect over instead of stacking it. The running one is found by its `EffectTypeName`,
// so two effects that share that name replace each other on a character.
void EffectLauncher::Refresh(const Ref<BaseEffect>& effect, const Ref<Entity>& character) const {
  if (!effect) return;
  if (const auto running = EffectsHelper::TryGetTickable(effect->EffectTypeName(), character->Id, _entityManager)) {
    // It is wound up before its entity is destroyed, because `DeinitEffect` is handed that entity.
    running->effect->DeinitEffect(_entityManager->GetEntityById(running->tickableEntityId), _entityManager);
    _links->EffectFactory->DestroyEntity(running->tickableEntityId);
  }
  _links->EffectFactory->CreateTickableEntity(_links->BaseEffectFactory->Create(effect), character->Id);
}

// The wave belongs to the hero wherever its centre lies, so `PlayerEntity` must be set by then.
void EffectLauncher::SendWave(const Ref<BaseEffect>& wave, Vector3 center, float damage) const {
  if (!wave) return;
  const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
  const Shared<BaseEffect> copy = _links->BaseEffectFactory->Create(wave);
  copy->InitEffect(hero);
  // Unlike in `PlaceDamageArea`, the data follows `InitEffect`, so the centre and damage given
  // here are the last word. A wave of another type still runs, but without them.
  if (const auto elemental = copy.As<ElementalWaveEffect>()) elemental->SetData(center.WithY(0), true, damage);
  _links->EffectFactory->CreateTickableEntity(copy, hero->Id);
}

// An effect that is not a `PeriodicDamageArea` places nothing.
void EffectLauncher::PlaceDamageArea(const Ref<BaseEffect>& area, const Shared<DamageInRangeOperations>& operations,
                                     Vector3 point, std::string_view weaponTypeName) const {
  const auto copy = area ? _links->BaseEffectFactory->Create<PeriodicDamageArea>(area) : nullptr;
  if (!copy) return;
  // The setters stand between `Create` and `InitEffect`: the area forgets its thrower and position
  // when the factory makes it, and reads the numbers of its operations when it is initialised.
  copy->SetDamageInRange(operations);
  copy->WeaponTypeName = weaponTypeName;
  copy->SetData(point.WithY(0));
  // No entity is passed, so the point set above is the only place the area can take.
  Ref<BaseEffect>(copy)->InitEffect(nullptr, _entityManager);
  _links->EffectFactory->CreateTickableEntity(copy, TickableEffectComponent::kNoOwner);
}

// The volley must be an `IShellContainerEffect`. It gets its operations and its starting point
// before `InitEffect`, and only then begins to tick.
void EffectLauncher::Burst(const Shared<BaseEffect>& volley, const Ref<Entity>& caster,
                           const Shared<DamageInRangeOperations>& operations, const SpecialShootPosition& from,
                           std::string_view weaponTypeName) const {
  const auto shells = volley.Cast<IShellContainerEffect>();
  shells->SetDamageInRange(operations);
  shells->SetSpecialShootPosition(from);
  shells->WeaponTypeName = weaponTypeName;
  volley->InitEffect(caster, _entityManager);
  Tick(volley);
}

void EffectLauncher::Tick(const Shared<BaseEffect>& copy) const {
  const Ref<EffectFactory> factory = _links->EffectFactory;
  // The id is needed first, since the release action below destroys this entity once the copy is
  // released; otherwise the entity would go on ticking an effect that is back in the pool.
  const int tickId = factory->CreateTickableEntity(copy, TickableEffectComponent::kNoOwner)->Id;
  _links->GamePool->EffectPool->AddReleaseAction(
      copy, {_entityManager, [factory, tickId] { factory->DestroyEntity(tickId); }});
}

// Takes the caster's own spawn point if he has one, or else his position raised to `kHeight`.
Vector3 ShellOriginOf(const Ref<Entity>& caster) {
  constexpr float kHeight = ShellEffect::GetDefaultVerticalSpawnOffset();
  const auto shooter = caster->GameObjectController.As<IHaveShellSpawnData>();
  const Ref<Transform> point = shooter ? shooter->ShellSpawnPoint() : nullptr;
  if (!point) return PositionOf(caster).WithY(kHeight);
  // Only the height is limited, to one unit either side of `kHeight`: if that were 1, a point at
  // 2.6 would come down to 2, and one at 0.5 would stay.
  return point->Position().WithY(std::clamp(point->Position().y, kHeight - 1, kHeight + 1));
}

}  // namespace torvane
