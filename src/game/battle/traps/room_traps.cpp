#include "game/battle/traps/room_traps.h"

#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/render/renderer.h"
#include "game/battle/collisions/collider_trigger_handler.h"
#include "game/battle/room/game_scene_references.h"
#include "game/battle/traps/trap_chainsaw_controller.h"
#include "game/battle/traps/trap_component.h"
#include "game/battle/traps/trap_entity_view.h"
#include "game/battle/traps/traps_apply_system.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/stage_helpers.h"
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

void ApplyDissolveToTraps(const TrapEntityView& trap) {
  const auto dissolver = trap.GetComponent<DeathDissolver>();
  if (!dissolver) return LogError("[ROOM BUILD] Can't find DeathDissolver component on base trap go");
  dissolver->SetRenderers(trap.GetComponentsInChildren<Renderer>());
}

}  // namespace

Shared<Entity> TrapFactory::Create(int entityId, std::string trapTypeName, Shared<BaseTrapData> trapData) const {
  auto entity = New<Entity>(entityId, EntityGroupNames::Trap);
  const Ref<TrapComponent> trap = entity->AddComponent<TrapComponent>();
  trap->TrapTypeName = std::move(trapTypeName);
  trap->TrapData = std::move(trapData);
  return entity;
}

std::vector<TrapGroupData> RoomTraps::CreateTrapViews(const std::vector<TrapConfig>& trapConfigs,
                                                      EnvironmentType envType) {
  std::vector<TrapGroupData> groups;
  for (const TrapConfig& config : trapConfigs) {
    const Ref<TrapEntityView> prefab = _trapsPrefabsConfig->GetPrefabByTypeName(config.TrapTypeName);
    if (!prefab) continue;
    const Ref<TrapEntityView> view = _container->Instantiate(prefab, Helpers::GetMainOffset(), Quaternion::Identity,
                                                             _gameSceneReferences->RootForTempObjects);
    const auto cells = view->GetComponent<ITileCellsBuilder>()->CreateTileCells(config, envType, *_trapsPrefabsConfig);
    if (!cells) continue;
    std::ranges::copy(cells->LoadHandles, std::back_inserter(_loadHandles));
    groups.push_back({view, *cells, config});
  }
  return groups;
}

bool RoomTraps::IsLoaded() const { return AddressablesUtils::IsCompletedHandles(_loadHandles); }

void RoomTraps::ApplyTraps(const std::vector<TrapGroupData>& groups, bool inRuntime) {
  try {
    for (const TrapGroupData& group : groups) ActivateTile(group, inRuntime);
    _container->InjectTree(_gameSceneReferences->RootForTempObjects->GetSceneObject());
    for (const TrapGroupData& group : groups) {
      for (const auto& handler : group.TrapEntityViewController->GetComponentsInChildren<ColliderTriggerHandler>())
        handler->RegisterChildColliders();
    }
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError("[ROOM BUILD] Create traps failed, exception: " + DescribeException(error));
  }
}

void RoomTraps::ActivateTile(const TrapGroupData& group, bool inRuntime) {
  const auto rails = group.TrapEntityViewController->GetComponent<TrapChainsawController>();
  const auto railData = rails ? TrapConfigConverter::ConvertData<ChainsawTrapData>(group.Config) : nullptr;
  const Ref<Entity> entity =
      CreateEntity(group, rails ? Shared<BaseTrapData>(railData) : TrapConfigConverter::CommonConvert(group.Config));

  const std::string_view effectName = EffectNameOf(group.Config.TrapTypeName);
  const auto effect = effectName.empty() ? nullptr : _trapsApplySystem->CreateTrapTickableEffect<BaseTrapEffect>(entity, effectName);
  if (!effect) return;
  if (!rails) {
    if (inRuntime || effect->UseDissolveAfterBattle) ApplyDissolveToTraps(*group.TrapEntityViewController);
  } else if (const auto railEffect = effect.As<RailTrapEffect>()) {
    railData->Speed = railEffect->Speed;
    rails->TryToSetData(railData);
  }
}

Ref<Entity> RoomTraps::CreateEntity(const TrapGroupData& group, Shared<BaseTrapData> data) {
  EntityManager& entities = *_trapFactory->EntityMngr;
  const Shared<Entity> entity =
      _trapFactory->Create(entities.RequestEntityId(), group.Config.TrapTypeName, std::move(data));
  entity->GameObjectController = group.TrapEntityViewController;
  entity->GameObjectController->EntityId = entity->Id;
  entities.AddEntity(entity);
  return entity;
}

void RoomTraps::Release() {
  for (const AssetHandle& handle : std::exchange(_loadHandles, {})) handle.Release();
}

}  // namespace torvane
