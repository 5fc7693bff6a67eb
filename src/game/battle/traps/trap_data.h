#pragma once

#include "engine/serial/enum_names.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/prelude.h"

namespace torvane {

/// The parameters of a trap, read from a text such as "speed=2.5;damage=10".
class BaseTrapData : public Object {
 public:
  virtual void ApplyText(std::string_view /*text*/) {}

  /// The cell that carried the text.
  Vector3Int Cell;
};

/// A current that carries whoever stands in it one way.
class DirectMovementTrapData : public BaseTrapData {
 public:
  void ApplyText(std::string_view text) override;

  /// The direction of the push, in degrees.
  float Angle = 0;
};

/// A saw that runs along its track and hurts whoever it meets.
class ChainsawTrapData : public BaseTrapData {
 public:
  void ApplyText(std::string_view text) override;

  /// Units a second.
  float Speed = -1;
  float Damage = 0;
  float DamageFrequency = 0;
};

/// The parameters of one cell of a trap.
class TrapCellData : public Object {
 public:
  virtual void ApplyText(std::string_view /*text*/) {}

  Vector3Int Cell;
  /// The cell's corner, without the room's offset.
  Vector3 Position;
};

enum class TrapAxis { Default, XAxis, ZAxis, Both };
TORVANE_ENUM(TrapAxis, Default, XAxis, ZAxis, Both);

enum class RailCellType { Start, End, Middle, Cross };
TORVANE_ENUM(RailCellType, Start, End, Middle, Cross);

/// One cell of a rail.
class ChainsawTrapCellData : public TrapCellData {
 public:
  using TrapAxis = torvane::TrapAxis;
  using CellType = RailCellType;

  void ApplyText(std::string_view text) override;

  bool ThereIsSaw = false;
  /// `Default` follows the neighbours.
  TrapAxis Orientation = TrapAxis::Default;
  CellType Type = CellType::Middle;
  Ref<ChainsawTrapCellData> PreviousNeighbourXAxis;
  Ref<ChainsawTrapCellData> NextNeighbourXAxis;
  Ref<ChainsawTrapCellData> PreviousNeighbourZAxis;
  Ref<ChainsawTrapCellData> NextNeighbourZAxis;
};

/// Turns the texts of a room's trap into records.
namespace TrapConfigConverter {

/// The last cell with a text decides alone.
template <std::derived_from<BaseTrapData> TTrapData>
Shared<TTrapData> ConvertData(const TrapConfig& cfg) {
  auto trapData = New<TTrapData>();
  for (const TrapConfigCell& cell : cfg.Cells) {
    if (cell.Data.empty()) continue;
    trapData = New<TTrapData>();
    trapData->ApplyText(cell.Data);
    trapData->Cell = cell.Cell;
  }
  return trapData;
}

/// For every trap that does not run on rails.
Shared<BaseTrapData> CommonConvert(const TrapConfig& cfg);

template <class TTrapData, std::derived_from<TrapCellData> TTrapCellData>
void CommonConvert(const TrapConfig& cfg, Shared<TTrapData>& trapData, std::vector<Shared<TTrapCellData>>& trapCells) {
  trapData = ConvertData<TTrapData>(cfg);
  trapCells.clear();
  for (const TrapConfigCell& cell : cfg.Cells) {
    const auto& record = trapCells.emplace_back(New<TTrapCellData>());
    record->Cell = cell.Cell;
    record->Position = cell.Cell.ToVector3() * kCellSize;
    record->ApplyText(cell.CellData);
  }
}

}  // namespace TrapConfigConverter
}  // namespace torvane
