#pragma once

#include "engine/scene/component.h"
#include "game/battle/traps/trap_cells_builder.h"
#include "game/battle/traps/trap_data.h"

namespace torvane {

class ChainsawContainer;
class LocalDataBase;

/// Joins a trap's cells into straight rails, and runs saws or blocks to and fro on them until the battle is over.
class TrapChainsawController : public Component, public ITileCellsBuilder {
 public:
  struct Rail {
    float Distance() const { return Vector3::Distance(StartPosition, EndPosition); }

    /// By rising x or z.
    std::vector<Ref<ChainsawTrapCellData>> CellsData;
    std::vector<Ref<ChainsawContainer>> Saws;
    TrapAxis Orientation = TrapAxis::XAxis;
    Vector3 StartPosition;
    Vector3 EndPosition;
  };

  void Describe(Archive& archive) override;
  std::optional<TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                const TrapsPrefabsConfig& trapsConfig) override;
  /// Ignored when the room gave the trap data of its own.
  void TryToSetData(Shared<ChainsawTrapData> trapData);

  const std::vector<Rail>& Rails() const { return _rails; }

 private:
  void GenerateCellsData();
  Task<> InitTile(AssetHandle tile, Ref<ChainsawTrapCellData> cell);
  void CreateRails(EnvironmentType envType);
  Rail CreateRail(const Ref<ChainsawTrapCellData>& first, TrapAxis axis, const Ref<ChainsawContainer>& sawPrefab);
  Task<> SawMoveRoutine(Vector3 start, Vector3 end, Ref<ChainsawContainer> saw);

  EnvironmentOverrides<Ref<ChainsawContainer>> _sawOverrides;
  Ref<Transform> _sawContainer;
  Inject<LocalDataBase> _localDataBase;

  Shared<ChainsawTrapData> _trapData;
  bool _hasOwnData = false;
  std::vector<Shared<ChainsawTrapCellData>> _cellsConfigs;
  std::vector<Rail> _rails;
};

}  // namespace torvane
