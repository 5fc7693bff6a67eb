/*
 * Keeps the hero's place in a run: the stage, the room within it, the rooms already used and the
 * bosses drawn. Choosing a room goes through GetRandomCurrentNameLevel, which either returns to a
 * room already played or asks LevelsHelper for a new one; UpdateUsedRoomsList then records the
 * room with its index, and a run that is resumed relies on that pair. Stages take their rooms from
 * LevelsSequence, while rotational modes and dungeons take them from the mode data in
 * PlayerProgress, so many questions have two answers here.
 */
#include "game/data/levels/level_model_db.h"

#include "engine/base/checked.h"
#include "engine/serial/archive.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/levels_helper.h"
#include "game/data/local_data_base.h"
#include "game/modes/dungeon/dungeon_mode_data.h"
#include "game/modes/rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "game/ui/run/hud/room_level_view.h"

namespace torvane {

TORVANE_TYPE(NPCInThisRoom);
TORVANE_TYPE(LevelModelDB);

void NPCInThisRoom::Describe(Archive& archive) {
  // Names and members are matched by position, so both lists must keep the same order.
  archive.Fields("_npcType, _isTriggeredByPlayer, _seed", {NpcType, IsTriggeredByPlayer, Seed});
}

void RoomState::Describe(Archive& archive) {
  archive.Fields("_npcSeeds, _firstLaunchOfRoom", {NpcSeeds, FirstLaunchOfRoom});
}

// Built anew on each call, so adding to the map does not change NpcSeeds, though the neutrals in
// it are the same objects. If two share a kind, the later one is kept.
OrderedMap<NeutralNpcEnum, Ref<NPCInThisRoom>> RoomState::NpcDictionary() const {
  OrderedMap<NeutralNpcEnum, Ref<NPCInThisRoom>> byKind;
  for (const auto& npc : NpcSeeds) byKind[npc->NpcType] = npc;
  return byKind;
}

// Several archive names differ from their members, such as "_tempLevelIndex" for
// _rememberedLevelIndex, so renaming a member must not carry over to its string.
// LastLevelCompleted and NeedSpawnNPC are not among these fields.
void LevelModelDB::Describe(Archive& archive) {
  archive.Field("_currentLevelName", CurrentLevelName);
  archive.Field("CurrentStageIndex", CurrentStageIndex);
  archive.Field("_lastUnlockedChapterIndex", LastUnlockedChapterIndex);
  archive.Field("_currentLevelIndex", CurrentLevelIndex);
  archive.Field("_alreadyDefeatedBosses", _defeatedBosses);
  archive.Field("_roomState", RoomState);
  archive.Field("_enemyAdditionalHpCoef", EnemyAdditionalHpCoef);
  archive.Field("_enemyAdditionalAttackCoef", EnemyAdditionalDamageCoef);
  archive.Field("_forceRank", ForceRank);
  archive.Field("_enemyAdditionalDropGoldCoef", EnemyAdditionalDropGoldCoef);
  archive.Field("_additionalExperienceCoef", AdditionalExperienceCoef);
  archive.Field("_priestessHealCount", PriestessHealCount);
  archive.Field("_usedRoomsList", _usedRoomsList);
  archive.Field("_tempLevelIndex", _rememberedLevelIndex);
  archive.Field("_stageMode", _currentStageMode);
  archive.Field("LevelsSequence", LevelsSequence);
}

bool LevelModelDB::IsRotational() const { return LocalDb->GameModeStates == GameModeState::Rotational; }

StageMode LevelModelDB::CurrentStageMode() const {
  // A mode set on the model goes before the stage's own. With neither, as when the index is past
  // the last stage, the answer is Linear.
  if (_currentStageMode != StageMode::None) return _currentStageMode;
  return CurrentStageIndex < Count(LevelsSequence) ? CurrentStage().StageMode : StageMode::Linear;
}

// The index must lie inside LevelsSequence; callers that cannot be sure of it compare it with the
// count first.
const StageLevels& LevelModelDB::CurrentStage() const { return At(LevelsSequence, CurrentStageIndex); }

void LevelModelDB::SetCurrentStageIndex(int stageIndex) {
  // A locked chapter falls back to the last unlocked one: asking for 5 when 3 is the last gives 3.
  CurrentStageIndex = std::min(stageIndex, LastUnlockedChapterIndex);
}

int LevelModelDB::GetMaxIndexOfAvailableChapter() const { return Count(LevelsSequence) - 1; }

// Not a plain getter: it also corrects the stored index. In a rotational mode an unfinished room
// sends the hero back to the remembered one. Elsewhere the index is held to the last room, so 7 in
// a stage of five rooms becomes 4, and a stage without rooms gives -1.
int LevelModelDB::GetCurrentLevelIndex() {
  if (IsRotational()) {
    if (!LastLevelCompleted) CurrentLevelIndex = _rememberedLevelIndex;
    return CurrentLevelIndex;
  }
  const int levels = CurrentStageIndex < Count(LevelsSequence) ? Count(CurrentStage().Levels) : 0;
  return CurrentLevelIndex = std::min(CurrentLevelIndex, levels - 1);
}

int LevelModelDB::GetCurrentStageLevelsCount() const {
  if (!IsRotational())
    return Count(At(LevelsSequence, std::min(CurrentStageIndex, GetMaxIndexOfAvailableChapter())).Levels);
  const Shared<RotationalModeData>& mode = LocalDb->PlayerProgress->GetRotationalModeData();
  const auto dungeon = mode.As<DungeonModeData>();
  // The cast is empty for a mode that is not a dungeon, which then counts its sequence. A dungeon
  // with a RoomCount of 10 has 11 levels.
  return dungeon && LocalDb->PlayerProgress->InDungeon() ? dungeon->RoomCount + 1 : Count(mode->RoomSequence);
}

LevelType LevelModelDB::GetLevelType() const {
  // What decides is whether there is mode data, not IsRotational. The stage's list is read only
  // without it, and a mode that has no current room yet answers Unidentified.
  if (const Shared<RotationalModeData>& mode = LocalDb->PlayerProgress->GetRotationalModeData()) {
    return mode->CurrentRoom ? mode->CurrentRoom->Type : LevelType::Unidentified;
  }
  return At(CurrentStage().Levels, CurrentLevelIndex).LevelType;
}

// The first room never counts as a battle, whatever its type.
bool LevelModelDB::IsBattleRoom() const { return GetLevelType() != LevelType::NPC && CurrentLevelIndex != 0; }

bool LevelModelDB::IsHaveNextLevel() const {
  // In a stage of ten rooms index 8 has a next level and index 9 has none. A dungeon answers false
  // throughout.
  return !LocalDb->PlayerProgress->InDungeon() && CurrentLevelIndex + 1 < Count(CurrentStage().Levels);
}

bool LevelModelDB::IsNextLevelWithBoss() const {
  if (IsRotational()) {
    const Shared<RotationalModeData>& mode = LocalDb->PlayerProgress->GetRotationalModeData();
    return mode->IsHaveNextLevel() && mode->IsNextLevelWithBoss();
  }
  // The first test has to come first, as it keeps the index + 1 inside the list.
  return IsHaveNextLevel() && At(CurrentStage().Levels, CurrentLevelIndex + 1).LevelType == LevelType::Boss;
}

void LevelModelDB::UpdateLevelView(bool isActive) const {
  // The rooms are counted from the first after the start room, which has no fight, as the run's result and the chapter
  // screen count them: the first fight is room 1.
  const bool isShown = isActive && CurrentLevelIndex > 0 && CurrentLevelIndex < GetCurrentStageLevelsCount() - 1;
  // An empty value stands for no number. Of 12 rooms, indices 1 to 10 are shown and passed on as 0
  // to 9; the last room has none, like the first.
  RoomLevelView::SetLevelIndex(isShown ? std::optional(CurrentLevelIndex - 1) : std::nullopt);
}

std::string LevelModelDB::GetRandomCurrentNameLevel(int levelIndex) {
  const Shared<IVantoricCheat>& cheat = VantoricCheat::Get();
  if (cheat->LoadLevelsWithLetter()) return CurrentLevelName = GetLevelWithLetter(cheat->LevelLetter(), levelIndex);
  // Must come before the name is chosen: clearing also forgets the remembered index, so a run that
  // begins at 0 gets a new room instead of the last one played. The branch for the letter cheat
  // returns earlier and leaves the list alone.
  if (levelIndex == 0) ClearUsedRoomsList();
  return CurrentLevelName = GetLevelNameByIndex(levelIndex);
}

std::string LevelModelDB::GetLevelNameByIndex(int levelIndex) {
  const bool hasPlayedRoom = !CurrentLevelName.empty() && _rememberedLevelIndex != kNoLevel;
  // Either the hero is still at the recorded room or he left the next one unfinished. With 4
  // remembered, 5 current and the fight not won, the index goes back to 4 and the name to the last
  // one recorded.
  if (hasPlayedRoom && (_rememberedLevelIndex == CurrentLevelIndex || !LastLevelCompleted)) {
    // A run that left a fight unwon comes back before the gate that led there, in the room that it had won there, the
    // last that it recorded as played: the file names the room of the fight once anything is stored during it, and
    // that room, emptied of its monsters, would stand in the place of the one before, with the neutrals that come once
    // its fight is won, a boss's bargain with no boss. Those of the room before were met or passed by as the hero went
    // through its gate, and would come to him again.
    if (CurrentLevelIndex != _rememberedLevelIndex && !_usedRoomsList.empty()) {
      CurrentLevelName = _usedRoomsList.back();
      NeedSpawnNPC = false;
    }
    CurrentLevelIndex = _rememberedLevelIndex;
    return CurrentLevelName;
  }
  // Without a recorded room to return to, an unfinished level still costs one step: 3 becomes 2,
  // and 0 stays 0. The member and the argument change together, since LevelsHelper is given both.
  if (!LastLevelCompleted) CurrentLevelIndex = levelIndex = std::max(levelIndex - 1, 0);
  return LocalDb->LevelsHelper->GetLevelName(*this, levelIndex, true);
}

std::string LevelModelDB::GetLevelWithLetter(std::string_view letter, int levelIndex) {
  // At the remembered index the present room is kept, so that asking again does not swap it for
  // another with the same letter.
  if (CurrentLevelIndex == _rememberedLevelIndex) return CurrentLevelName;
  return LocalDb->LevelsHelper->GetLevelNameWithLetter(*this, levelIndex, letter, true);
}

// `newPool` leads from room names to bosses and must not be empty. The boss is recorded as soon as
// his room is drawn, so each call adds an entry.
std::string LevelModelDB::GetRandomLevelNameWithBoss(const OrderedMap<std::string, std::string>& newPool) {
  const std::string room = At(newPool.Keys(), CashedRandomGenerator::RangeInt(0, Count(newPool) - 1));
  _defeatedBosses.push_back(newPool.at(room));
  return room;
}

bool LevelModelDB::RoomExists(std::string_view roomName) const { return IndexOf(CurrentStage().Rooms, roomName) >= 0; }

// Name and index are recorded together, so the last name in the list belongs to
// _rememberedLevelIndex, which GetLevelNameByIndex relies on. A room already in the list changes
// neither.
void LevelModelDB::UpdateUsedRoomsList() {
  if (Contains(_usedRoomsList, CurrentLevelName)) return;
  _usedRoomsList.push_back(CurrentLevelName);
  _rememberedLevelIndex = CurrentLevelIndex;
}

// Both are reset together, because an index without its room would send the hero back to a place
// with no name recorded.
void LevelModelDB::ClearUsedRoomsList() {
  _usedRoomsList.clear();
  _rememberedLevelIndex = kNoLevel;
}

// The room's own ally points are used alone if there are any. Otherwise the enemies' points serve,
// with the player's added last, so three enemy points give four and the result is never empty.
// CurrentLevelData must be set before the call.
std::vector<CellConfig> LevelModelDB::GetLevelSpawnPoints() const {
  const LevelInfoData& room = *CurrentLevelData;
  if (!room.AllySpawnPointPositions.empty()) return room.AllySpawnPointPositions;
  std::vector<CellConfig> points(room.EnemySpawnPointPositions.begin(), room.EnemySpawnPointPositions.end());
  points.push_back(room.PlayerSpawnPointPosition);
  return points;
}

}  // namespace torvane
