/*
 * Carries traps from configs to live entities in two phases. CreateTrapViews builds the objects
 * and collects their load handles; once IsLoaded reports true, ApplyTraps gives each group an
 * entity, an effect where its type has one, and a dissolve setup. The wait between them matters,
 * because the second phase searches the children of each trap for renderers and trigger handlers,
 * and would miss pieces that have not arrived. Release lets go of the collected handles.
 */
#include "game/battle/traps/room_traps.h"

#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/render/renderer.h"
#include "game/battle/collisions/collider_trigger_handler.h"
#include "game/battle/room/game_scene_references.h"
#include "game/battle/traps/trap_chainsaw_controller.h"
#include "game/battle/traps/trap_entity_view.h"
#include "game/battle/traps/trap_factory.h"
#include "game/battle/traps/traps_apply_system.h"
#include "game/battle/traps/traps_prefabs_config.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/logging/log_facade.h"
#include "game/effects/hazards/base_trap_effect.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/presentation/characters/damage/death_dissolver.h"

namespace torvane {
namespace {

std::string_view EffectNameOf(std::string_view trapType) {
  const auto& pairs = HelpersName::TrapType_EffectName_Pairs;
  const auto pair = std::ranges::find(pairs, trapType, &HelpersName::NameEffectPair::Name);
  return pair == std::end(pairs) ? "" : pair->EffectName;
}

}  // namespace

std::vector<RoomTraps::TrapGroupData> RoomTraps::CreateTrapViews(const std::vector<TrapConfig>& trapConfigs,
                                                                 EnvironmentType envType) {
  std::vector<TrapGroupData> groups = _trapBuildImpl->CreateTrapViews(
      trapConfigs, envType, _gameSceneReferences->RootForTempObjects, *_trapsPrefabsConfig);
  // Handles pile up over several calls until Release, so IsLoaded also answers for traps laid
  // earlier.
  for (const TrapGroupData& group : groups)
    std::ranges::copy(group.TrapCellsGroup.LoadHandles, std::back_inserter(_loadHandles));
  return groups;
}

bool RoomTraps::IsLoaded() const { return AddressablesUtils::IsCompletedHandles(_loadHandles); }

void RoomTraps::ApplyTraps(const std::vector<TrapGroupData>& groups, bool inRuntime) {
  // One try covers the whole pass: if the third trap throws, the first two keep their entities,
  // while the later traps, the injection and the collider registration are skipped.
  try {
    for (const TrapGroupData& group : groups) ActivateTile(group, EffectNameOf(group.Config.TrapTypeName), inRuntime);
    // Injection covers everything under the temporary root, not just these traps. It runs after
    // the loop above, so the views already carry their entity ids, and before the handlers
    // register their colliders.
    _container->InjectTree(_gameSceneReferences->RootForTempObjects->GetSceneObject());
    for (const TrapGroupData& group : groups) {
      for (const auto& handler : group.TrapEntityViewController->GetComponentsInChildren<ColliderTriggerHandler>())
        handler->RegisterChildColliders();
    }
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError("[ROOM BUILD] Create traps failed, exception: " + DescribeException(error));
  }
}

void RoomTraps::ActivateTile(const TrapGroupData& group, std::string_view effectName, bool inRuntime) {
  // Rail traps need their own data type and speed, so they are tried first; a true result means
  // that the entity already exists and must not be made again.
  if (TryCustomActivateTile(group, effectName, inRuntime)) return;
  const Ref<Entity> entity = CreateEntity(group, TrapConfigConverter::CommonConvert(group.Config));
  // The entity is made before this test, so a trap without an effect name still exists in the
  // battle.
  if (effectName.empty()) return;
  if (const auto effect = _trapsApplySystem->CreateTrapTickableEffect<BaseTrapEffect>(entity, effectName))
    ApplyDissolveToTraps(group, *effect, inRuntime);
}

bool RoomTraps::TryCustomActivateTile(const TrapGroupData& group, std::string_view effectName, bool inRuntime) {
  const auto rails = group.TrapEntityViewController->GetComponent<TrapChainsawController>();
  if (!rails) return false;
  const auto data = TrapConfigConverter::ConvertData<ChainsawTrapData>(group.Config);
  const Ref<Entity> entity = CreateEntity(group, data);
  if (effectName.empty()) return true;
  // A saw or a block runs at its effect's speed, unless the room gave its trap one.
  if (const auto effect = _trapsApplySystem->CreateTrapTickableEffect<RailTrapEffect>(entity, effectName)) {
    data->Speed = effect->Speed;
    // The rails get the data after the speed is written into it. This is the same shared object
    // that CreateEntity was given, not a copy.
    rails->TryToSetData(data);
    ApplyDissolveToTraps(group, *effect, inRuntime);
  }
  return true;
}

void RoomTraps::ApplyDissolveToTraps(const TrapGroupData& group, const BaseTrapEffect& effect, bool inRuntime) {
  // During the room build, only effects that dissolve after the battle need this setup; a trap
  // added at runtime gets it whatever its effect says.
  if (!inRuntime && !effect.UseDissolveAfterBattle) return;
  const TrapEntityView& trap = *group.TrapEntityViewController;
  const auto dissolver = trap.GetComponent<DeathDissolver>();
  if (!dissolver) return LogError("[ROOM BUILD] Can't find DeathDissolver component on base trap go");
  const auto rails = trap.GetComponent<TrapChainsawController>();
  // A rail trap names its own renderers; any other trap uses all those found beneath it.
  dissolver->SetRenderers(rails ? rails->RailRenderers() : trap.GetComponentsInChildren<Renderer>());
  // Its prefab names no renderers, so its edge colours and noise have reached no material yet.
  dissolver->ApplyDissolveParams();
}

Ref<Entity> RoomTraps::CreateEntity(const TrapGroupData& group, Shared<BaseTrapData> data) {
  EntityManager& entities = *_trapFactory->EntityMngr;
  const Shared<Entity> entity =
      _trapFactory->Create(entities.RequestEntityId(), group.Config.TrapTypeName, std::move(data));
  entity->GameObjectController = group.TrapEntityViewController;
  // View and entity are tied both ways before AddEntity, so whatever reacts to the new entity can
  // already get from one to the other.
  entity->GameObjectController->EntityId = entity->Id;
  entities.AddEntity(entity);
  return entity;
}

void RoomTraps::Release() {
  // The member is emptied before the loop starts, so a second Release finds nothing and no handle
  // is released twice.
  for (const AssetHandle& handle : std::exchange(_loadHandles, {})) handle.Release();
}

}  // namespace torvane
