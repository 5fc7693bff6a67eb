#pragma once

#include "engine/scene/component.h"
#include "game/battle/traps/trap_cells_builder.h"

namespace engine {
class Animator;
}

namespace torvane {

/// Lays a trap with the plain tiles of its type.
class TileController : public Component, public ITileCellsBuilder {
 public:
  void Describe(Archive& archive) override;
  std::optional<TrapBuildImpl::TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                               std::string_view tileTypeName,
                                                               const TrapsPrefabsConfig& trapsConfig) override;

 private:
  std::optional<TrapBuildImpl::TrapCellsGroup> LayTiles(const TrapConfig& trapConfig, EnvironmentType envType,
                                                        std::string_view tileTypeName,
                                                        const TrapsPrefabsConfig& trapsConfig);
  void LayFlows(const TrapConfig& trapConfig, const TrapBuildImpl::TrapCellsGroup& group);

  /// Laid on each cell of a current, turned the way it carries, which its tiles, laid by their neighbours alone,
  /// cannot tell.
  Ref<SceneObject> _flow;
};

/// A trap whose tiles move when it strikes.
class AnimatedTrapController : public TileController {
 public:
  void Describe(Archive& archive) override;
  std::optional<TrapBuildImpl::TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                               std::string_view tileTypeName,
                                                               const TrapsPrefabsConfig& trapsConfig) override;
  /// Moves the tiles, once they have all loaded.
  void Attack(bool isActive);

 private:
  Task<> InitAnimations(std::vector<AssetHandle> handles);

  std::vector<Ref<Animator>> _animators;
  std::string _animatorAttackActivateParam = "Activate";
  std::string _animatorAttackDeactivateParam = "Deactivate";
};

}  // namespace torvane
