/*
 * Lays a trap's cells with plain tiles, choosing the one-tile or the four-tile layout by looking
 * the type name up in two tables. TileController then adds a flow object to each cell if the
 * prefab has one, which needs the cells that the tiles produced. AnimatedTrapController builds on
 * the same path, waits in the background for the tiles to load, and then collects their animators
 * for Attack to trigger.
 */
#include "game/battle/traps/tile_controller.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/battle/traps/trap_data.h"
#include "game/core/assets/addressables_utils.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {
namespace {

template <class Overrides, class Type>
const Overrides* FindTiles(const std::vector<Overrides>& pairs, Type type) {
  // The first entry of the type wins. The result points into the config's own vector, so it holds
  // only as long as that vector is unchanged.
  const auto found = std::ranges::find(pairs, type, &Overrides::Type);
  return found == pairs.end() ? nullptr : &*found;
}

}  // namespace

TORVANE_TYPE(TileController);
TORVANE_TYPE(AnimatedTrapController);

void TileController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _flow);
}

std::optional<TrapBuildImpl::TrapCellsGroup> TileController::CreateTileCells(const TrapConfig& trapConfig,
                                                                             EnvironmentType envType,
                                                                             std::string_view tileTypeName,
                                                                             const TrapsPrefabsConfig& trapsConfig) {
  auto group = LayTiles(trapConfig, envType, tileTypeName, trapsConfig);
  // Flows come second because they are placed at, and parented to, the cells just laid.
  if (group && _flow) LayFlows(trapConfig, *group);
  return group;
}

void TileController::LayFlows(const TrapConfig& trapConfig, const TrapBuildImpl::TrapCellsGroup& group) {
  // Turned as the current turns whoever it carries.
  const auto data = TrapConfigConverter::ConvertData<DirectMovementTrapData>(trapConfig);
  // One rotation serves the whole trap: this object's forward direction, turned by the negated
  // angle from the config. Setting a flow on a prefab therefore means that its config is read as
  // direct movement data.
  const Quaternion along = Quaternion::LookRotation(Turned(GetTransform()->Forward(), -data->Angle));
  for (const Ref<SceneObject>& cell : group.Cells) {
    Instantiate(_flow, cell->GetTransform()->Position(), along, cell->GetTransform());
  }
}

std::optional<TrapBuildImpl::TrapCellsGroup> TileController::LayTiles(const TrapConfig& trapConfig,
                                                                      EnvironmentType envType,
                                                                      std::string_view tileTypeName,
                                                                      const TrapsPrefabsConfig& trapsConfig) {
  // The name tables decide the layout, and this one is searched first. A name found here never
  // falls through to the four-tile table, even when the config has no tiles for it.
  for (const auto& [name, type] : TrapTypeName::TileNameToTile1) {
    if (name != tileTypeName) continue;
    if (const Tiles1Overrides* tiles = FindTiles(trapsConfig.Tile1Pairs, type))
      return TrapCellsBuilder::CreateTile1(trapConfig.Cells, tiles->GetTiles(envType), trapsConfig.TrapTilesRoot,
                                           GetTransform());
    LogError("Can't find tiles :{} for Tile 1", tileTypeName);
    return {};
  }
  for (const auto& [name, type] : TrapTypeName::TileNameToTile4) {
    if (name != tileTypeName) continue;
    if (const Tiles4Overrides* tiles = FindTiles(trapsConfig.Tile4Pairs, type))
      return TrapCellsBuilder::CreateTile4(trapConfig.Cells, tiles->GetTiles(envType), trapsConfig.TrapTilesRoot,
                                           GetTransform());
    LogError("Can't find tiles :{} for Tile 4", tileTypeName);
    return {};
  }
  // The name is in neither table. As with missing tiles, the empty result makes TrapBuildImpl
  // leave the trap out of its groups.
  LogError("Can't create tile : {}", tileTypeName);
  return {};
}

void AnimatedTrapController::Describe(Archive& archive) {
  TileController::Describe(archive);
  TORVANE_FIELDS(archive, _animatorAttackActivateParam, _animatorAttackDeactivateParam);
}

std::optional<TrapBuildImpl::TrapCellsGroup> AnimatedTrapController::CreateTileCells(
    const TrapConfig& trapConfig, EnvironmentType envType, std::string_view tileTypeName,
    const TrapsPrefabsConfig& trapsConfig) {
  auto group = TileController::CreateTileCells(trapConfig, envType, tileTypeName, trapsConfig);
  // The task is not awaited, so the group is returned while its tiles may still be loading.
  if (group) InitAnimations(group->LoadHandles).Forget();
  return group;
}

// The handles are taken by value because the coroutine goes on after its caller has returned, when
// a reference to the caller's group could dangle.
Task<> AnimatedTrapController::InitAnimations(std::vector<AssetHandle> handles) {
  // Invalid handles are dropped first, so the wait below concerns only real loads.
  std::erase_if(handles, [](const AssetHandle& handle) { return !handle.IsValid(); });
  while (!AddressablesUtils::IsCompletedHandles(handles)) co_await NextFrame();
  // Searched only after the wait, since tiles that are still loading have no animators to find
  // yet.
  _animators = GetComponentsInChildren<Animator>();
}

void AnimatedTrapController::Attack(bool isActive) {
  // Until the tiles have loaded the list is empty, so an early strike moves nothing and is not
  // replayed later.
  for (const Ref<Animator>& animator : _animators)
    animator->SetTrigger(isActive ? _animatorAttackActivateParam : _animatorAttackDeactivateParam);
}

}  // namespace torvane
