/*
 * Draws a room name for a slot from the current stage's loot chest. The loot calculator returns
 * rows, the first row names the room, and a name that the content lacks is moved to its default
 * variant. A chest that the config does not hold leads to a plain pick from the stage's room list,
 * and an empty draw is repeated once with used rooms allowed. The debugging choice starts from
 * that same result and swaps it when a matching unused room exists. The model is only read here,
 * so storing the chosen name is left to the caller.
 */
#include "game/data/levels/levels_helper.h"

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/directional_lootbox_config.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[AutoBalance]";

// The search takes the first token that a name contains, so the order matters for a name with two:
// "_s" wins over "_b1".
constexpr std::string_view kRoomKinds[] = {"_s", "_b1", "_b2", "_b3", "_c1", "_c2", "_c3"};
constexpr int kVariants = 5;
constexpr char kDefaultVariant[] = "d3";

void ReportNoRoom(const LevelModelDB& model, int levelIndex, const ParametersDataCollection& parameters) {
  FirebaseAnalyticsWrapper::LogError(
      fmt::format("No room name found! chestID={}; levelIndex={}; playerHPPercentParam={}; playerForce={}; "
                  "STAGE_REACHED_MAX={} sumRoomCompleteCounter={}; UsedRoomsList={}",
                  model.CurrentStage().ChestId, levelIndex, parameters.FloatOr(LootConstants::PlayerHPPercent),
                  parameters.FloatOr(LootConstants::PlayerForce), parameters.IntOr(LootConstants::STAGE_REACHED_MAX),
                  parameters.IntOr(LootConstants::SumRoomComplete), Join(" ", model.UsedRoomsList())));
}

/// A room drawn that the content lacks is played in its default variant: "d1" to "d5" in its name become "d3".
std::string ExistingOrDefaultVariant(const LevelModelDB& model, std::string room) {
  if (model.RoomExists(room)) return room;
  LogError("Room {} does not exist", room);
  // Each pass works on the result of the one before: a name ending in "d5" goes unchanged through
  // four passes and ends in "d3" after the fifth.
  for (int variant = 1; variant <= kVariants; ++variant)
    room = Replace(room, fmt::format("d{}", variant), kDefaultVariant);
  return room;
}

}  // namespace

std::string LevelsHelper::GetLevelName(const LevelModelDB& model, int levelIndex, bool useUsedRoomsList) const {
  LogInfo("{} Room selection started", kLogPrefix);
  const StageLevels& stage = model.CurrentStage();
  const ChestSheet chests = _definingRoomsConfig.Value();
  const RoomDraw draw =
      _lootValueCalculator->GetLevelName(model.LocalDb, stage.ChestId, chests, levelIndex, useUsedRoomsList);
  const LootRows& rows = draw.Rows;
  // This pick goes past both the used-rooms list and the variant check below.
  if (!chests->GetById(stage.ChestId)) {
    LogError("{} Incorrect setup with loot in {} - load random level", kLogPrefix, _definingRoomsConfig->Name());
    return Random::Pick(stage.Rooms);
  }
  if (rows.empty()) {
    // Ends the recursion: the redraw passes false, so a second empty draw stops here with an empty
    // name.
    if (!useUsedRoomsList) {
      ReportNoRoom(model, levelIndex, *draw.Parameters);
      return {};
    }
    // With the rooms that the run has been through left out, the chest yields none: draw again with them allowed.
    const std::string room = GetLevelName(model, levelIndex, false);
    if (Contains(model.UsedRoomsList(), room)) FirebaseAnalyticsWrapper::LogError("Repeat room - " + room);
    return room;
  }

  for (const auto& row : rows)
    LogInfo("{} Selected room={} (Chance={}; Weight={})", kLogPrefix, row->ID, row->chance, row->weight);
  // Further rows are logged, but only the first decides.
  return ExistingOrDefaultVariant(model, rows.front()->ID);
}

std::string LevelsHelper::GetLevelNameWithLetter(const LevelModelDB& model, int levelIndex, std::string_view letter,
                                                 bool useUsedRoomsList) const {
  const std::string name = GetLevelName(model, levelIndex, useUsedRoomsList);
  // A search in the text: Contains on a std::string would otherwise look for one character equal to `part`.
  const auto has = [](std::string_view text, std::string_view part) { return Contains(text, part); };
  if (has(name, letter) || has(name, "start") || has(name, "_n_")) return name;

  const auto kind = std::ranges::find_if(kRoomKinds, [&](std::string_view token) { return has(name, token); });
  // Rooms already used are dropped here even when `useUsedRoomsList` is false. A name without a
  // known kind, such as an empty one, lets every unused room with the letter qualify.
  std::vector<std::string> candidates = model.CurrentStage().Rooms;
  std::erase_if(candidates, [&](const std::string& room) {
    return !has(room, letter) || (kind != std::end(kRoomKinds) && !has(room, *kind)) ||
           Contains(model.UsedRoomsList(), room);
  });
  // With three candidates the bounds are 0 and 2; with none, the drawn name stands.
  return candidates.empty() ? name : At(candidates, CashedRandomGenerator::RangeInt(0, Count(candidates) - 1));
}

}  // namespace torvane
