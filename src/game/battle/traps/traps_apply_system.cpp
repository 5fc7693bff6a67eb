#include "game/battle/traps/traps_apply_system.h"

#include "engine/base/log.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/traps/trap_component.h"
#include "game/battle/traps/trap_type_name.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/effects_book.h"
#include "game/effects/hazards/base_trap_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/characters/steps/steps_component.h"

namespace torvane {
namespace {

using namespace TrapTypeName;

constexpr std::string_view kTrapsForPlayer[] = {DirectMovement, Gliding, Slowness, BushesSlowness, GhostlyHands};

/// A surface on which the hero raises no dust.
struct Surface {
  std::string_view trap;
  /// The prints that he leaves afterwards.
  std::string_view steps;
  bool clearsSteps = false;
};
constexpr Surface kSurfaces[] = {{Gliding, ""},
                                 {Slowness, "dirt", true},
                                 {BushesSlowness, "dirt", true},
                                 {GhostlyHands, "glow"},
                                 {Quicksand, "sand"}};

}  // namespace

void TrapsApplySystem::Apply(const CollisionDataRawItem& character, const CollisionDataRawItem& trap,
                             CollisionData::EnterType enterType, TrapInteractableObjectEnum trapCharacterType) {
  const Ref<TrapComponent> component =
      character.Entity && trap.Entity ? trap.Entity->GetComponent<TrapComponent>() : nullptr;
  const bool isPlayer = trapCharacterType == TrapInteractableObjectEnum::Player;
  if (!component || (!isPlayer && Contains(kTrapsForPlayer, component->TrapTypeName))) return;

  const int id = character.Entity->Id;
  const bool entered = enterType == CollisionData::EnterType::Enter;
  TrappedEntityData& trapped = component->TrappedEntityData;
  entered ? trapped.Add(id, trapCharacterType) : trapped.Remove(id);
  if (isPlayer && trapped.Get(id) == (entered ? 1 : 0))
    ApplyPlayerStepVisualByTrapType(character.Entity, component->TrapTypeName, entered);
}

void TrapsApplySystem::ApplyPlayerStepVisualByTrapType(const Ref<Entity>& player, std::string_view trapType,
                                                       bool entered) const {
  const auto surface = std::ranges::find(kSurfaces, trapType, &Surface::trap);
  const Ref<StepsComponent> steps = player->GetComponent<StepsComponent>();
  if (surface == std::end(kSurfaces) || !steps) return;
  if (entered) {
    if (surface->clearsSteps) steps->ClearCurrentSteps();
    return steps->SetCurrentCloud({});
  }
  steps->PopCurrentStep();
  if (surface->steps.empty()) return;
  steps->SetCurrentSteps((*_stepsConfig)[surface->steps]);
  steps->ResetCloudAsDefault();
}

Ref<BaseTrapEffect> TrapsApplySystem::CreateTrapTickableEffect(const Ref<Entity>& trapEntity,
                                                               std::string_view effectName) {
  const auto config = _effectsBook->GetConfigByName<BaseTrapEffect>(effectName);
  if (!config) {
    LogError("There is no trap effect {}", effectName);
    return nullptr;
  }
  const auto effect = _baseEffectFactory->Create<BaseTrapEffect>(config);
  effect->InitTrapEffectParameters(trapEntity->Id);
  const int tickId = _effectFactory->CreateTickableEntity(effect, -1)->Id;
  const auto removeTick = [factory = Ref<EffectFactory>(_effectFactory), tickId] { factory->DestroyEntity(tickId); };
  _gamePool->EffectPool->AddReleaseAction(effect, {_effectFactory->EntityMngr->RoomScope, removeTick});
  return config;
}

}  // namespace torvane
