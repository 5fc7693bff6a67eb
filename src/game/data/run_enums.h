#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// What kind of run is under way.
enum class GameModeState { Normal, Demo, DemoWithoutRecords, Tutorial, Prologue, Undefined, Rotational, Hard };
TORVANE_ENUM(GameModeState, Normal, Demo, DemoWithoutRecords, Tutorial, Prologue, Undefined, Rotational, Hard);

/// A run is `New` until its first room starts.
enum class ProgressionState { New, InProgress };
TORVANE_ENUM(ProgressionState, New, InProgress);

/// In a level model, `None` means that the mode is the current stage's.
enum class StageMode { Linear, Dungeon, MobArena, Rush, Portal, BossLair, None };
TORVANE_ENUM(StageMode, Linear, Dungeon, MobArena, Rush, Portal, BossLair, None);

/// The kind of room that a level slot takes.
enum class LevelType { Common, NPC, Boss, Start, Unidentified };
TORVANE_ENUM(LevelType, Common, NPC, Boss, Start, Unidentified);

/// How the player left a run.
enum class ExitGameState { ChapterFinished, PlayerDead, PlayerQuitSession, PlayerUsedCheats, None };
TORVANE_ENUM(ExitGameState, ChapterFinished, PlayerDead, PlayerQuitSession, PlayerUsedCheats, None);

/// The neutral characters that a room can hold.
enum class NeutralNpcEnum {
  Empty,
  Angel,
  Demon,
  Trader,
  Teacher,
  WheelOfFortune,
  CardSharper,
  AdsCardSharper,
  BossCardSharper,
  DarkSharper,
  BadDarkSharper,
  TimeAngel,
  StartSharper,
  DungeonAdsCardSharper,
  Gunsmith
};
TORVANE_ENUM(NeutralNpcEnum, Empty, Angel, Demon, Trader, Teacher, WheelOfFortune, CardSharper, AdsCardSharper,
             BossCardSharper, DarkSharper, BadDarkSharper, TimeAngel, StartSharper, DungeonAdsCardSharper, Gunsmith);

namespace StageModeExtensions {

/// Only the modes that a stage list can name have a text; any other text reads as `Linear`.
StageMode StringToStageMode(std::string_view text);
std::optional<std::string> StageModeToString(StageMode mode);

}  // namespace StageModeExtensions

namespace LevelTypeExtensions {

LevelType StringToLevelType(std::string_view text);
/// Empty for `Unidentified`.
std::string LevelTypeToString(LevelType type);

}  // namespace LevelTypeExtensions

}  // namespace torvane
