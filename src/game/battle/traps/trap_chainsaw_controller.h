#pragma once

#include "engine/scene/component.h"
#include "game/battle/traps/trap_cells_builder.h"
#include "game/battle/traps/trap_data.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace torvane {

class ChainsawContainer;
class LocalDataBase;

/// Joins a trap's cells into straight rails, and runs saws or blocks to and fro on them until the battle is over.
class TrapChainsawController : public Component, public ITileCellsBuilder {
 public:
  /// The saw that runs on the rails: the default, or another in some environments.
  struct ChainsawOverrides {
    struct ChainsawOverrideByEnv {
      void Describe(Archive& archive) { TORVANE_FIELDS(archive, EnvironmentTypes, Override); }

      std::vector<EnvironmentType> EnvironmentTypes;
      Ref<ChainsawContainer> Override;
    };

    void Describe(Archive& archive) { TORVANE_FIELDS(archive, Default, EnvOverrides); }

    Ref<ChainsawContainer> Default;
    std::vector<ChainsawOverrideByEnv> EnvOverrides;
  };

  /// One straight rail, and the saws on it.
  class Rail {
   public:
    enum class Axis { XAxis, ZAxis };

    /// The cells in order along the axis.
    Rail(std::vector<Ref<ChainsawTrapCellData>> data, Axis orientation);

    float Distance() const { return Vector3::Distance(StartPosition, EndPosition); }
    /// One on each cell that asks for a saw, or else one at the start.
    void GenerateSaws(const Ref<ChainsawContainer>& sawPrefab, const Ref<Transform>& container);

    std::vector<Ref<ChainsawTrapCellData>> CellsData;
    std::vector<Ref<ChainsawContainer>> Saws;
    Axis Orientation = Axis::XAxis;
    /// Between the centres of its end cells, but half a unit short of an open end.
    Vector3 StartPosition;
    Vector3 EndPosition;

   private:
    Ref<ChainsawContainer> CreateSaw(const Ref<ChainsawContainer>& sawPrefab, const Ref<Transform>& container,
                                     Vector3 startPosition) const;

    /// From a cell's corner point to its centre.
    static constexpr Vector3 _cellOffset{1, 0, 1};
    static constexpr Vector3 _extremeOffsetX{0.5f, 0, 0};
    static constexpr Vector3 _extremeOffsetZ{0, 0, 0.5f};
  };

  void Describe(Archive& archive) override;
  std::optional<TrapBuildImpl::TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                               std::string_view tileTypeName,
                                                               const TrapsPrefabsConfig& trapsConfig) override;
  /// Ignored when the room gave the trap data of its own.
  void TryToSetData(Shared<ChainsawTrapData> trapData);

  const std::vector<Rail>& Rails() const { return _rails; }
  /// What the trap's own dissolve takes once the room is won: the rails, for bare they would be track to nowhere. The
  /// saws are not among them, since each dissolves by itself as it stops.
  std::vector<Ref<Renderer>> RailRenderers() const;

 private:
  /// By z, then x, each knowing its neighbours, its axis and its place on its rail.
  static std::vector<Shared<ChainsawTrapCellData>> GenerateCellsData(
      std::vector<Shared<ChainsawTrapCellData>> defaultCellsConfigs);
  TrapBuildImpl::TrapCellsGroup RenderView(EnvironmentType envType, const TrapsPrefabsConfig& trapsPrefabsConfig,
                                           std::vector<Shared<ChainsawTrapCellData>> cellsConfigs,
                                           const std::vector<TrapConfigCell>& cells);
  Task<> InitTile(AssetHandle tile, Ref<ChainsawTrapCellData> cell);
  std::vector<Rail> CreateRails(EnvironmentType envType) const;
  Ref<ChainsawContainer> GetOverrideByEnv(EnvironmentType envType) const;
  Rail CreateRail(const Ref<ChainsawTrapCellData>& cellConfig, Rail::Axis axis,
                  const Ref<ChainsawContainer>& sawPrefab) const;
  Task<> SawMoveRoutine(Rail rail, Ref<ChainsawContainer> saw);

  ChainsawOverrides _sawOverrides;
  Ref<Transform> _sawContainer;
  Shared<ChainsawTrapData> _trapData;
  std::vector<Shared<ChainsawTrapCellData>> _cellsConfigs;
  std::vector<Rail> _rails;
  /// The data that the room wrote for the trap, if any.
  std::string _trapDataRaw;
  Inject<LocalDataBase> _localDataBase;
};

}  // namespace torvane
