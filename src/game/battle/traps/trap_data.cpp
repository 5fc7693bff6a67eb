/*
 * Reads the key=value texts that a room gives its traps and their cells into typed records.
 * Entries splits a text, each ApplyText here assigns the keys it knows and logs the others, and a
 * field without a key keeps its value. CommonConvert picks the record type by the trap's name.
 */
#include "game/battle/traps/trap_data.h"

#include "engine/base/strings.h"
#include "game/battle/traps/trap_type_name.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/logging/log_facade.h"

namespace torvane {
namespace {

/// The entries of "key=value;key=value". A piece without a value is skipped.
std::vector<std::pair<std::string, std::string>> Entries(std::string_view text) {
  // Entries keep their order, so when a key is repeated the ApplyText loops leave the last value
  // in place.
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& entry : Split(text, ';')) {
    const std::vector<std::string> parts = Split(entry, '=');
    if (parts.size() > 1) entries.emplace_back(parts[0], parts[1]);
  }
  return entries;
}

TrapAxis ReadAxis(std::string_view value) {
  // An axis may be given by name or by number, so "ZAxis" and "2" mean the same.
  for (const TrapAxis axis : EnumValues<TrapAxis>()) {
    if (value == EnumName(axis) || TryParseInt(value) == static_cast<int>(axis)) return axis;
  }
  return TrapAxis::Default;
}

}  // namespace

void DirectMovementTrapData::ApplyText(std::string_view text) {
  for (const auto& [key, value] : Entries(text)) {
    if (key == "angle") {
      Angle = Helpers::StringToFloat(value);
    } else {
      DebugLogger::LogError("wrong DirectMovementTrapData: " + key);
    }
  }
}

void ChainsawTrapData::ApplyText(std::string_view text) {
  for (const auto& [key, value] : Entries(text)) {
    if (key == "speed") {
      Speed = Helpers::StringToFloat(value);
    } else if (key == "damage") {
      Damage = Helpers::StringToFloat(value);
    } else if (key == "damage_frequency") {
      DamageFrequency = Helpers::StringToFloat(value);
    } else {
      DebugLogger::LogError("wrong chainsaw data");
    }
  }
}

void ChainsawTrapCellData::ApplyText(std::string_view text) {
  for (const auto& [key, value] : Entries(text)) {
    if (key == "there_is_saw") {
      ThereIsSaw = Helpers::StringToBool(value);
    } else if (key == "orientation") {
      Orientation = ReadAxis(value);
    } else {
      DebugLogger::LogError("wrong chainsaw sell data");
    }
  }
}

Shared<BaseTrapData> TrapConfigConverter::CommonConvert(const TrapConfig& cfg) {
  if (cfg.TrapTypeName == TrapTypeName::DirectMovement) return ConvertData<DirectMovementTrapData>(cfg);
  // The base record ignores the text, but ConvertData still stores the cell that carried it.
  return ConvertData<BaseTrapData>(cfg);
}

}  // namespace torvane
