/*
 * Receives each contact between a character and a trap, and first updates the contact count that
 * the trap's own component keeps. That count then decides whether the hero's footprints change, so
 * the two steps of Apply must stay in this order. The look of the prints comes from a small table
 * of surfaces and from the steps config. Apart from contacts, it also starts the ticking effect of
 * a trap and ties the end of the ticking to the effect's release.
 */
#include "game/battle/traps/traps_apply_system.h"

#include "engine/base/log.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/traps/trap_component.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/effects_book.h"
#include "game/effects/hazards/base_trap_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/characters/steps/steps_component.h"

namespace torvane {
namespace {

using namespace TrapTypeName;

/// A surface on which the hero raises no dust, and the prints that he leaves once off it.
struct Surface {
  // Compared with the trap's TrapTypeName; a type with no row here leaves the footprints alone.
  std::string_view trap;
  // A name to look up in the steps config; empty means that leaving the surface sets no new
  // prints.
  std::string_view stepsAfter;
  bool clearsStepsOnEnter = false;
};
constexpr Surface kSurfaces[] = {{Gliding, ""},
                                 {Slowness, "dirt", true},
                                 {BushesSlowness, "dirt", true},
                                 {GhostlyHands, "glow"},
                                 {Quicksand, "sand"}};

// Checks nothing itself: Apply has already returned if the entity or its TrapComponent is missing.
Ref<TrapComponent> TrapOf(const TrapsApplySystem::EnterTrapData& data) {
  return data.TrapCollisionData.Entity->GetComponent<TrapComponent>();
}

// Whatever is not Enter is handled as leaving.
bool IsEnter(const TrapsApplySystem::EnterTrapData& data) {
  return data.CollisionItemEnterType == CollisionData::EnterType::Enter;
}

}  // namespace

void TrapsApplySystem::Apply(const CollisionDataRawItem& characterCollisionData,
                             const CollisionDataRawItem& trapCollisionData, CollisionData::EnterType collisionEnterType,
                             TrapInteractableObjectEnum trapCharacterType) {
  if (!characterCollisionData.Entity || !trapCollisionData.Entity) return;
  const Ref<TrapComponent> trap = trapCollisionData.Entity->GetComponent<TrapComponent>();
  if (!trap) return;
  // Returning here keeps the others out of the trap's contact count too, so its effect never sees
  // them as added.
  if (trapCharacterType != TrapInteractableObjectEnum::Player && Contains(TrapsForPlayer, trap->TrapTypeName)) return;

  const EnterTrapData data{characterCollisionData, trapCollisionData, collisionEnterType, trapCharacterType};
  // Must come before the footprints, which read the updated count. Walking from one cell to the
  // next gives 1, 2, 1 if the new cell is entered before the old one is left, and neither the 2
  // nor the second 1 changes the prints.
  ApplyEffectOnEnterExitTrap(data);
  ApplyPlayerStepVisualByTrapType(data);
}

void TrapsApplySystem::ApplyEffectOnEnterExitTrap(const EnterTrapData& data) {
  TrappedEntityData& trapped = TrapOf(data)->TrappedEntityData;
  const int id = data.CharacterCollisionData.Entity->Id;
  IsEnter(data) ? trapped.Add(id, data.TrapInteractableObjectEnum) : trapped.Remove(id);
}

void TrapsApplySystem::ApplyPlayerStepVisualByTrapType(const EnterTrapData& data) const {
  if (data.TrapInteractableObjectEnum != TrapInteractableObjectEnum::Player) return;
  const Ref<TrapComponent> trap = TrapOf(data);
  // Only his first step onto the trap and his last one off it count.
  if (trap->TrappedEntityData.Get(data.CharacterCollisionData.Entity->Id) != (IsEnter(data) ? 1 : 0)) return;
  const auto surface = std::ranges::find(kSurfaces, trap->TrapTypeName, &Surface::trap);
  if (surface == std::end(kSurfaces)) return;

  // Only a surface that leaves prints resets the cloud, and ApplyStepEffects gets to that only on
  // the way out.
  StepData steps{.ResetCloudToDefault = !surface->stepsAfter.empty()};
  if (IsEnter(data)) {
    steps.ClearSteps = surface->clearsStepsOnEnter;
    steps.IgnoreStepCloudData = surface->stepsAfter.empty();
  } else if (surface->stepsAfter.empty()) {
    steps.IgnoreStepCloudData = true;
  } else if (const torvane::StepInfo* info = (*_stepsConfig)[surface->stepsAfter]) {
    // A copy, so the step data does not point into the config. If the config has no such entry,
    // StepInfo stays empty and the steps are later set to null.
    steps.StepInfo = *info;
  }
  ApplyStepEffects(data, steps);
}

void TrapsApplySystem::ApplyStepEffects(const EnterTrapData& enterData, const StepData& stepData) {
  const Ref<StepsComponent> steps = enterData.CharacterCollisionData.Entity->GetComponent<StepsComponent>();
  if (!steps) return;
  if (stepData.ClearSteps) steps->ClearCurrentSteps();
  // On the trap he raises no dust; what he leaves behind comes once he is off it.
  if (IsEnter(enterData)) return steps->SetCurrentCloud({});
  steps->PopCurrentStep();
  // Skipped for a surface without prints of its own, such as Gliding: there the pop is all that
  // happens on leaving.
  if (!stepData.IgnoreStepCloudData) {
    steps->SetCurrentSteps(stepData.StepInfo ? &*stepData.StepInfo : nullptr);
    steps->SetCurrentCloud(stepData.CloudData);
  }
  if (stepData.ResetCloudToDefault) steps->ResetCloudAsDefault();
}

Ref<BaseTrapEffect> TrapsApplySystem::StartTrapEffect(const Ref<Entity>& trapEntity, std::string_view effectName) {
  const auto effectConfig = _effectsBook->GetConfigByName<BaseTrapEffect>(effectName);
  if (!effectConfig) {
    LogError("[TrapsApplySystem] There is no trap effect {}", effectName);
    return nullptr;
  }
  // The effect that runs is created from the catalogue entry; the entry itself is what the caller
  // gets back.
  const auto effect = _baseEffectFactory->Create<BaseTrapEffect>(effectConfig);
  // Tells the effect which trap it belongs to before it is handed over for ticking.
  effect->InitTrapEffectParameters(trapEntity->Id);
  const int tickId = _effectFactory->CreateTickableEntity(effect, -1)->Id;
  // Holds its own reference to the factory and just the id of the ticking entity, so the action
  // does not depend on this system when it runs.
  const auto removeTick = [factory = Ref<EffectFactory>(_effectFactory), tickId] { factory->DestroyEntity(tickId); };
  // Without this action the ticking entity would not be destroyed along with the release of its
  // effect.
  _gamePool->EffectPool->AddReleaseAction(effect, {_effectFactory->EntityMngr->RoomScope, removeTick});
  return effectConfig;
}

}  // namespace torvane
