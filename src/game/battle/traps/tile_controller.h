#pragma once

#include "engine/scene/component.h"
#include "game/battle/traps/trap_cells_builder.h"

namespace torvane {

/// Lays a trap with the plain tiles of its type.
class TileController : public Component, public ITileCellsBuilder {
 public:
  std::optional<TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                const TrapsPrefabsConfig& trapsConfig) override;
};

/// A trap whose tiles move when it strikes.
class AnimatedTrapController : public TileController {
 public:
  void Describe(Archive& archive) override;
  /// Moves the tiles that have loaded.
  void Attack(bool isActive);

 private:
  std::string _animatorAttackActivateParam = "Activate";
  std::string _animatorAttackDeactivateParam = "Deactivate";
};

}  // namespace torvane
