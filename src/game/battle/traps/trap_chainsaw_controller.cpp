#include "game/battle/traps/trap_chainsaw_controller.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "game/battle/traps/rail_parts.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/helpers/math_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/local_data_base.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

/// How far short of an end cell's centre a saw turns round.
constexpr float kEndMargin = 0.5f;

Vector3 CenterOf(const ChainsawTrapCellData& cell) { return cell.Position + Helpers::GetMainOffset(); }

RailCellType TypeBetween(bool hasPrevious, bool hasNext) {
  if (hasPrevious == hasNext) return RailCellType::Middle;
  return hasNext ? RailCellType::Start : RailCellType::End;
}

}  // namespace

TORVANE_TYPE(TrapChainsawController);

void TrapChainsawController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _sawOverrides, _sawContainer);
}

std::optional<TrapCellsGroup> TrapChainsawController::CreateTileCells(const TrapConfig& trapConfig,
                                                                      EnvironmentType envType,
                                                                      const TrapsPrefabsConfig& trapsConfig) {
  TrapConfigConverter::CommonConvert(trapConfig, _trapData, _cellsConfigs);
  _hasOwnData = !First(trapConfig.Cells).Data.empty();
  GenerateCellsData();

  std::vector<TrapConfigCell> sorted;
  for (const auto& cell : _cellsConfigs) sorted.push_back({.Cell = cell->Cell});
  const Tiles1& tiles = At(trapsConfig.Tile1Pairs, Tile1Type::chainsaw).GetTiles(envType);
  TrapCellsGroup group = TrapCellsBuilder::CreateTile1(sorted, tiles, trapsConfig.TrapTilesRoot, GetTransform());
  for (size_t i = 0; i < sorted.size(); ++i) InitTile(group.LoadHandles[i], _cellsConfigs[i]).Forget();

  CreateRails(envType);
  for (const Rail& rail : _rails) {
    if (rail.Distance() < Helpers::Eps) continue;
    for (const Ref<ChainsawContainer>& saw : rail.Saws)
      StartCoroutine(SawMoveRoutine(rail.StartPosition, rail.EndPosition, saw));
  }
  return group;
}

void TrapChainsawController::TryToSetData(Shared<ChainsawTrapData> trapData) {
  if (!_hasOwnData) _trapData = std::move(trapData);
}

void TrapChainsawController::GenerateCellsData() {
  const auto placeOf = [](const Shared<ChainsawTrapCellData>& cell) { return std::pair(cell->Cell.z, cell->Cell.x); };
  std::ranges::stable_sort(_cellsConfigs, {}, placeOf);
  for (const Shared<ChainsawTrapCellData>& cell : _cellsConfigs) {
    const auto neighbour = [&](int x, int z) -> Ref<ChainsawTrapCellData> {
      const auto found = std::ranges::find(_cellsConfigs, std::pair(cell->Cell.z + z, cell->Cell.x + x), placeOf);
      return found == _cellsConfigs.end() ? nullptr : *found;
    };
    const bool left = bool(cell->PreviousNeighbourXAxis = neighbour(-1, 0));
    const bool right = bool(cell->NextNeighbourXAxis = neighbour(1, 0));
    const bool back = bool(cell->PreviousNeighbourZAxis = neighbour(0, -1));
    const bool ahead = bool(cell->NextNeighbourZAxis = neighbour(0, 1));

    TrapAxis& axis = cell->Orientation;
    if (axis == TrapAxis::Default)
      axis = !back && !ahead ? TrapAxis::XAxis : left || right ? TrapAxis::Both : TrapAxis::ZAxis;
    if (axis == TrapAxis::Both) {
      cell->Type = RailCellType::Cross;
    } else {
      cell->Type = axis == TrapAxis::XAxis ? TypeBetween(left, right) : TypeBetween(back, ahead);
    }
  }
}

Task<> TrapChainsawController::InitTile(AssetHandle tile, Ref<ChainsawTrapCellData> cell) {
  co_await AddressablesUtils::SafeAwait(tile);
  const auto object = tile.Result().As<SceneObject>();
  if (const auto view = object ? object->GetComponent<CellChainsawController>() : nullptr) view->Init(*cell);
}

void TrapChainsawController::CreateRails(EnvironmentType envType) {
  for (const Shared<ChainsawTrapCellData>& cell : _cellsConfigs) {
    for (const TrapAxis axis : {TrapAxis::XAxis, TrapAxis::ZAxis}) {
      if (cell->Orientation != axis && cell->Orientation != TrapAxis::Both) continue;
      const auto covers = [&](const Rail& rail) { return rail.Orientation == axis && Contains(rail.CellsData, cell); };
      if (std::ranges::none_of(_rails, covers))
        _rails.push_back(CreateRail(cell, axis, _sawOverrides.GetTiles(envType)));
    }
  }
}

TrapChainsawController::Rail TrapChainsawController::CreateRail(const Ref<ChainsawTrapCellData>& first, TrapAxis axis,
                                                                const Ref<ChainsawContainer>& sawPrefab) {
  const bool alongX = axis == TrapAxis::XAxis;
  Rail rail{.Orientation = axis};
  for (auto cell = first; cell; cell = alongX ? cell->NextNeighbourXAxis : cell->NextNeighbourZAxis)
    rail.CellsData.push_back(cell);

  const Vector3 margin = (alongX ? Vector3::Right : Vector3::Forward) * kEndMargin;
  const ChainsawTrapCellData& last = *rail.CellsData.back();
  rail.StartPosition = CenterOf(*first) + (first->Type == RailCellType::Start ? margin : Vector3::Zero);
  rail.EndPosition = CenterOf(last) - (last.Type == RailCellType::End ? margin : Vector3::Zero);

  const auto createSaw = [&](Vector3 position) {
    rail.Saws.push_back(Instantiate(sawPrefab, position, Quaternion::Euler(0, alongX ? 0 : -90, 0), _sawContainer));
  };
  for (const Ref<ChainsawTrapCellData>& cell : rail.CellsData) {
    if (cell->ThereIsSaw) createSaw(CenterOf(*cell));
  }
  if (rail.Saws.empty()) createSaw(rail.StartPosition);
  return rail;
}

Task<> TrapChainsawController::SawMoveRoutine(Vector3 start, Vector3 end, Ref<ChainsawContainer> saw) {
  const float length = Vector3::Distance(start, end);
  float travelled =
      std::clamp(Vector3::Dot(saw->GetTransform()->Position() - start, end - start) / length, 0.f, length);
  float previous = travelled;
  do {
    co_await WaitForFixedUpdate();
    travelled += Time::FixedDeltaTime() * std::abs(_trapData->Speed);
    const float along = PingPong(travelled, length);
    saw->GetTransform()->SetPosition(Vector3::Lerp(start, end, along / length));
    saw->SetDirection(along > std::exchange(previous, along));
  } while (_localDataBase->RoomModel->gameStage != GameStage::AfterBattle);
  saw->DisableSaw();
}

}  // namespace torvane
