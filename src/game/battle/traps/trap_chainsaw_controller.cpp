/*
 * Sorts a trap's cells, links each to its neighbours, lays rail tiles on them and strings them
 * into straight rails on which saws run to and fro. CreateTileCells drives this in a fixed order:
 * the texts become records, RenderView links the records and starts the tile loads, CreateRails
 * walks the links, and a SawMoveRoutine starts for each saw on a rail with some length. Tiles and
 * rails share the records in _cellsConfigs. The routines read _trapData on each step, so
 * TryToSetData can still change the speed of running saws.
 */
#include "game/battle/traps/trap_chainsaw_controller.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/traps/rail_parts.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/helpers/math_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/local_data_base.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

using Rail = TrapChainsawController::Rail;

// Equal flags mean a neighbour on both sides or on neither, so a lone cell counts as Middle and
// its rail's ends are not pulled in.
RailCellType TypeBetween(bool hasPrevious, bool hasNext) {
  if (hasPrevious == hasNext) return RailCellType::Middle;
  return hasNext ? RailCellType::Start : RailCellType::End;
}

/// Row by row, as the trap's cells are laid.
std::pair<int, int> PlaceOf(const Shared<ChainsawTrapCellData>& cell) { return {cell->Cell.z, cell->Cell.x}; }

Ref<ChainsawTrapCellData> CellBeside(const std::vector<Shared<ChainsawTrapCellData>>& cells,
                                     const ChainsawTrapCellData& cell, int x, int z) {
  const auto found = std::ranges::find(cells, std::pair(cell.Cell.z + z, cell.Cell.x + x), PlaceOf);
  return found == cells.end() ? nullptr : *found;
}

/// The way that a cell runs, where its data leaves that to its neighbours, and the part of a rail that they make it.
void SetRailPart(ChainsawTrapCellData& cell) {
  const bool left = bool(cell.PreviousNeighbourXAxis), right = bool(cell.NextNeighbourXAxis);
  const bool back = bool(cell.PreviousNeighbourZAxis), ahead = bool(cell.NextNeighbourZAxis);
  TrapAxis& axis = cell.Orientation;
  // A cell left at Default runs along x when it is alone or has neighbours on x only, and along z
  // when it has them on z only. At a bend, say with one to the left and one ahead, it runs both
  // ways and becomes a Cross.
  if (axis == TrapAxis::Default)
    axis = !back && !ahead ? TrapAxis::XAxis : left || right ? TrapAxis::Both : TrapAxis::ZAxis;
  if (axis == TrapAxis::Both) {
    cell.Type = RailCellType::Cross;
  } else {
    cell.Type = axis == TrapAxis::XAxis ? TypeBetween(left, right) : TypeBetween(back, ahead);
  }
}

bool Runs(const ChainsawTrapCellData& cell, Rail::Axis axis) {
  return cell.Orientation == TrapAxis::Both ||
         cell.Orientation == (axis == Rail::Axis::XAxis ? TrapAxis::XAxis : TrapAxis::ZAxis);
}

Ref<ChainsawTrapCellData> NextAlong(const ChainsawTrapCellData& cell, Rail::Axis axis) {
  return axis == Rail::Axis::XAxis ? cell.NextNeighbourXAxis : cell.NextNeighbourZAxis;
}

}  // namespace

TORVANE_TYPE(TrapChainsawController);

// Needs at least one cell, since the ends are read from the front and the back of the list.
Rail::Rail(std::vector<Ref<ChainsawTrapCellData>> data, Axis orientation)
    : CellsData(std::move(data)), Orientation(orientation) {
  const Vector3 extremeOffset = orientation == Axis::XAxis ? _extremeOffsetX : _extremeOffsetZ;
  const ChainsawTrapCellData& first = *CellsData.front();
  const ChainsawTrapCellData& last = *CellsData.back();
  const Vector3 sceneOffset = Helpers::EnvironmentSceneOffset();
  StartPosition = first.Position + _cellOffset + sceneOffset;
  EndPosition = last.Position + _cellOffset + sceneOffset;
  // An open end comes in by half a unit: three cells along x with corners at 0, 2 and 4 have end
  // centres at 1 and 5, so before the scene's offset the saw runs from 1.5 to 4.5. A rail that
  // ends in a Cross reaches to that cell's centre.
  if (first.Type == RailCellType::Start) StartPosition += extremeOffset;
  if (last.Type == RailCellType::End) EndPosition -= extremeOffset;
}

void Rail::GenerateSaws(const Ref<ChainsawContainer>& sawPrefab, const Ref<Transform>& container) {
  // A saw stands on its cell in the room as laid, so on the rail whatever the scene's offset.
  for (const Ref<ChainsawTrapCellData>& cell : CellsData) {
    if (cell->ThereIsSaw)
      Saws.push_back(CreateSaw(sawPrefab, container, cell->Position + _cellOffset + Helpers::EnvironmentSceneOffset()));
  }
  if (Saws.empty()) Saws.push_back(CreateSaw(sawPrefab, container, StartPosition));
}

Ref<ChainsawContainer> Rail::CreateSaw(const Ref<ChainsawContainer>& sawPrefab, const Ref<Transform>& container,
                                       Vector3 startPosition) const {
  // Along z a saw faces away from where its right pointed.
  const float turn = Orientation == Axis::ZAxis ? -90 : 0;
  return Instantiate(sawPrefab, startPosition, Quaternion::Euler(0, turn, 0), container);
}

void TrapChainsawController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _sawOverrides, _sawContainer);
}

std::optional<TrapBuildImpl::TrapCellsGroup> TrapChainsawController::CreateTileCells(
    const TrapConfig& trapConfig, EnvironmentType envType, std::string_view, const TrapsPrefabsConfig& trapsConfig) {
  std::vector<Shared<ChainsawTrapCellData>> cellsConfigs;
  TrapConfigConverter::CommonConvert(trapConfig, _trapData, cellsConfigs);
  TrapBuildImpl::TrapCellsGroup group = RenderView(envType, trapsConfig, std::move(cellsConfigs), trapConfig.Cells);
  _trapDataRaw = First(trapConfig.Cells).Data;
  _rails = CreateRails(envType);
  for (const Rail& rail : _rails) {
    // A rail of one lone cell has no length. Its saw stays where it was put, and SawMoveRoutine,
    // which divides by the length, is not started on it.
    if (rail.Distance() < Helpers::Eps) continue;
    for (const Ref<ChainsawContainer>& saw : rail.Saws) StartCoroutine(SawMoveRoutine(rail, saw));
  }
  return group;
}

// Takes effect only after CreateTileCells, which overwrites _trapData and fills _trapDataRaw.
void TrapChainsawController::TryToSetData(Shared<ChainsawTrapData> trapData) {
  if (_trapDataRaw.empty()) _trapData = std::move(trapData);
}

std::vector<Shared<ChainsawTrapCellData>> TrapChainsawController::GenerateCellsData(
    std::vector<Shared<ChainsawTrapCellData>> defaultCellsConfigs) {
  std::vector<Shared<ChainsawTrapCellData>> cells = std::move(defaultCellsConfigs);
  // RenderView sorts the trap's cells by the same key, also stably, so that even repeated cells
  // keep the same index in both lists. CreateRails counts on this order too.
  std::ranges::stable_sort(cells, {}, PlaceOf);
  for (const Shared<ChainsawTrapCellData>& cell : cells) {
    cell->PreviousNeighbourXAxis = CellBeside(cells, *cell, -1, 0);
    cell->NextNeighbourXAxis = CellBeside(cells, *cell, 1, 0);
    cell->PreviousNeighbourZAxis = CellBeside(cells, *cell, 0, -1);
    cell->NextNeighbourZAxis = CellBeside(cells, *cell, 0, 1);
    SetRailPart(*cell);
  }
  return cells;
}

TrapBuildImpl::TrapCellsGroup TrapChainsawController::RenderView(EnvironmentType envType,
                                                                 const TrapsPrefabsConfig& trapsPrefabsConfig,
                                                                 std::vector<Shared<ChainsawTrapCellData>> cellsConfigs,
                                                                 const std::vector<TrapConfigCell>& cells) {
  _cellsConfigs = GenerateCellsData(std::move(cellsConfigs));
  // Every trap on rails takes the chainsaw's rail tiles, whatever its type.
  const auto tiles = std::ranges::find(trapsPrefabsConfig.Tile1Pairs, Tile1Type::chainsaw, &Tiles1Overrides::Type);
  if (tiles == trapsPrefabsConfig.Tile1Pairs.end()) throw std::runtime_error("There are no rail tiles");

  std::vector<TrapConfigCell> sorted = cells;
  std::ranges::stable_sort(sorted, {}, [](const TrapConfigCell& cell) { return std::pair(cell.Cell.z, cell.Cell.x); });
  TrapBuildImpl::TrapCellsGroup group =
      TrapCellsBuilder::CreateTile1(sorted, tiles->GetTiles(envType), trapsPrefabsConfig.TrapTilesRoot, GetTransform());
  // CreateTile1 gives one handle for each cell in the order passed, so handle i belongs to record
  // i. Nothing waits for these tasks here; each tile takes its data when its own load ends.
  for (size_t i = 0; i < sorted.size(); ++i) InitTile(group.LoadHandles[i], _cellsConfigs[i]).Forget();
  return group;
}

Task<> TrapChainsawController::InitTile(AssetHandle tile, Ref<ChainsawTrapCellData> cell) {
  co_await AddressablesUtils::SafeAwait(tile);
  const auto object = tile.Result().As<SceneObject>();
  if (const auto view = object ? object->GetComponent<CellChainsawController>() : nullptr) view->Init(*cell);
}

std::vector<Rail> TrapChainsawController::CreateRails(EnvironmentType envType) const {
  const Ref<ChainsawContainer> sawPrefab = GetOverrideByEnv(envType);
  std::vector<Rail> rails;
  // Cells come by z, then x, so a straight run is met at its lowest cell first, and the next links
  // from there take in the rest. In a plus of five cells without set orientations, the cell at the
  // lowest z opens the z rail, the leftmost opens the x rail, and the centre, by then covered on
  // both axes, opens none.
  for (const Shared<ChainsawTrapCellData>& cell : _cellsConfigs) {
    for (const Rail::Axis axis : {Rail::Axis::XAxis, Rail::Axis::ZAxis}) {
      const auto covers = [&](const Rail& rail) { return rail.Orientation == axis && Contains(rail.CellsData, cell); };
      if (Runs(*cell, axis) && std::ranges::none_of(rails, covers)) rails.push_back(CreateRail(cell, axis, sawPrefab));
    }
  }
  return rails;
}

Ref<ChainsawContainer> TrapChainsawController::GetOverrideByEnv(EnvironmentType envType) const {
  // The first entry that lists the environment and has a saw wins; one with an empty saw is
  // skipped and the search goes on.
  for (const auto& [environments, sawPrefab] : _sawOverrides.EnvOverrides) {
    if (sawPrefab && Contains(environments, envType)) return sawPrefab;
  }
  return _sawOverrides.Default;
}

Rail TrapChainsawController::CreateRail(const Ref<ChainsawTrapCellData>& cellConfig, Rail::Axis axis,
                                        const Ref<ChainsawContainer>& sawPrefab) const {
  std::vector<Ref<ChainsawTrapCellData>> cells;
  for (auto cell = cellConfig; cell; cell = NextAlong(*cell, axis)) cells.push_back(cell);
  Rail rail(std::move(cells), axis);
  rail.GenerateSaws(sawPrefab, _sawContainer);
  return rail;
}

// Takes the rail by value, so the coroutine keeps its own copy across its waits whatever happens
// to _rails.
Task<> TrapChainsawController::SawMoveRoutine(Rail rail, Ref<ChainsawContainer> saw) {
  const Vector3 start = rail.StartPosition;
  const Vector3 end = rail.EndPosition;
  // Projecting the saw on the rail gives its distance from the start: with ends at 1.5 and 4.5, a
  // saw at 3 has travelled 1.5. One at the centre of an open end, at 1, comes out at -0.5 and is
  // clamped to 0.
  const float length = rail.Distance();
  // A saw that starts inside the rail goes on from there at the rail's speed.
  float travelled =
      std::clamp(Vector3::Dot(saw->GetTransform()->Position() - start, end - start) / length, 0.f, length);
  float previous = travelled;
  // The continue below jumps to the loop's condition, so the routine still ends after the battle
  // while the hero lies fallen.
  do {
    co_await WaitForFixedUpdate();
    // It stands still with the fight while the hero lies fallen.
    if (_localDataBase->IsHeroFallen()) continue;
    // The distance only grows, and PingPong folds it into 0 to length: on a rail of 3, a distance
    // of 4 gives 2, on the way back. The absolute value turns the default speed of -1 into one
    // unit a second.
    travelled += Time::FixedDeltaTime() * std::abs(_trapData->Speed);
    const float along = PingPong(travelled, length);
    saw->GetTransform()->SetPosition(Vector3::Lerp(start, end, along / length));
    saw->SetDirection(along > std::exchange(previous, along));
  } while (_localDataBase->RoomModel->gameStage != GameStage::AfterBattle);
  saw->DisableSaw();
}

std::vector<Ref<Renderer>> TrapChainsawController::RailRenderers() const {
  // Pieces that have not loaded yet are not found, so ask once the tiles are in place.
  std::vector<Ref<Renderer>> rails = GetComponentsInChildren<Renderer>();
  std::erase_if(rails, [this](const Ref<Renderer>& part) { return part->GetTransform()->IsChildOf(_sawContainer); });
  return rails;
}

}  // namespace torvane
