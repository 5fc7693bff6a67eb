/*
 * Makes one view for each trap config that has a prefab, and lets the tile builder on that view
 * lay the cells. CreateTrapViews runs the configs through CreateTiles in order and keeps the
 * groups that succeed, each with its view, cells and config.
 */
#include "game/battle/traps/trap_build_impl.h"

#include "engine/inject/container.h"
#include "game/battle/traps/trap_cells_builder.h"
#include "game/battle/traps/trap_entity_view.h"
#include "game/core/helpers/stage_helpers.h"

namespace torvane {

std::vector<TrapBuildImpl::TrapGroupData> TrapBuildImpl::CreateTrapViews(const std::vector<TrapConfig>& trapConfigs,
                                                                         EnvironmentType envType,
                                                                         const Ref<Transform>& rootLevel,
                                                                         const TrapsPrefabsConfig& trapsPrefabsConfig) {
  std::vector<TrapGroupData> groups;
  for (const TrapConfig& config : trapConfigs) {
    // A config without a prefab or tiles is skipped, so the result can be shorter than the input.
    // Match a group to its trap by its own config, not by index.
    if (auto group = CreateTiles({config, rootLevel, envType}, trapsPrefabsConfig)) groups.push_back(*std::move(group));
  }
  return groups;
}

std::optional<TrapBuildImpl::TrapGroupData> TrapBuildImpl::CreateTiles(const TrapInfo& trapInfo,
                                                                       const TrapsPrefabsConfig& trapsCfg) {
  const Ref<TrapEntityView> prefab = trapsCfg.GetPrefabByTypeName(trapInfo.Cfg.TrapTypeName);
  if (!prefab) return {};
  const Ref<TrapEntityView> view =
      _container->Instantiate(prefab, Helpers::GetMainOffset(), Quaternion::Identity, trapInfo.RootLevel);
  // The component on the prefab decides how the trap is laid, for example as plain, animated or
  // rimmed tiles. A trap prefab must carry one such builder, as the result of the lookup is used
  // directly.
  auto cells = view->GetComponent<ITileCellsBuilder>()->CreateTileCells(trapInfo.Cfg, trapInfo.EnvType,
                                                                        trapInfo.Cfg.TrapTypeName, trapsCfg);
  if (!cells) return {};
  return TrapGroupData{view, *std::move(cells), trapInfo.Cfg};
}

}  // namespace torvane
