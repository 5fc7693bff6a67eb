/*
 * Turns a mode's template into a list of rooms. Presets open to the player are gathered, one is
 * picked or taken over from the stored run, and its level names are dealt into the template's
 * slots kind by kind. The result becomes the run data together with the preset's index.
 */
#include "game/modes/rotational_mode_helper.h"

#include "game/core/cashed_random_generator.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/run/player_progress.h"

namespace torvane {

namespace {

/// Only the first half is visited, so not every order is equally likely.
void Shuffle(std::vector<std::string>& names) {
  for (int i = 0; i < Count(names) / 2; ++i)
    std::swap(names[i], names[CashedRandomGenerator::RangeInt(0, Count(names) - 1)]);
}

// The names are taken by value because the shuffles reorder them. A kind that the template does
// not use needs no names, as they are read only for a matching slot.
void FillRoomType(std::vector<Shared<RoomData>>& rooms, const std::vector<LevelType>& slots,
                  std::vector<std::string> names, LevelType levelType) {
  Shuffle(names);
  int next = 0;
  for (int slot = 0; slot < Count(slots); ++slot) {
    if (slots[slot] != levelType) continue;
    rooms[slot] = New<RoomData>();
    rooms[slot]->Name = At(names, next);
    rooms[slot]->Type = levelType;
    next = (next + 1) % Count(names);
    // Each full pass is followed by a new order. With 3 names and 7 slots, the names are used up
    // twice and one is used a third time. Nothing keeps the name just used from coming first
    // again.
    if (next == 0) Shuffle(names);
  }
}

}  // namespace

Shared<RotationalModeData> RotationalModeHelper::GenerateData(const Ref<RotationalModeConfig>& modeConfig) const {
  LevelSequence sequence = GenerateLevelSequence(modeConfig);
  const auto data = New<RotationalModeData>(modeConfig, std::move(sequence.Rooms));
  data->SetCurrentStagePreset(sequence.StagePresetIndex);
  return data;
}

RotationalModeHelper::LevelSequence RotationalModeHelper::GenerateLevelSequence(
    const Ref<RotationalModeConfig>& modeConfig) const {
  LevelSequence sequence;
  auto& presets = sequence.AvailableStagePresets;
  for (const Shared<RotationalStagePreset>& preset : modeConfig->StagePresets) {
    // The chosen index counts this filtered list, not the configured one: if only presets 0 and 2
    // are open, index 1 means preset 2.
    if (IsPresetValid(*preset)) presets.push_back(preset->Data);
  }
  // With no preset open, the first configured one is used, so the pick below has something to
  // choose from.
  if (presets.empty()) presets.push_back(First(modeConfig->StagePresets)->Data);

  const Ref<RotationalModeData> resumed = _localDataBase->PlayerProgress->GetRotationalModeData();
  // Only the preset is carried over from a stored run. The room names are drawn anew from it.
  sequence.StagePresetIndex = resumed ? resumed->StagePreset : CashedRandomGenerator::RangeInt(0, Count(presets) - 1);
  sequence.Rooms = ProcessTemplate(modeConfig->Template, At(presets, sequence.StagePresetIndex));
  return sequence;
}

std::vector<Shared<RoomData>> RotationalModeHelper::ProcessTemplate(const std::vector<LevelType>& slots,
                                                                    const RotationalStagePresetData& presetData) {
  std::vector<Shared<RoomData>> rooms(slots.size());
  FillRoomType(rooms, slots, presetData.CommonLevels, LevelType::Common);
  FillRoomType(rooms, slots, presetData.BossLevels, LevelType::Boss);
  FillRoomType(rooms, slots, presetData.NpcLevels, LevelType::NPC);
  FillRoomType(rooms, slots, presetData.StartLevels, LevelType::Start);
  return rooms;
}

bool RotationalModeHelper::IsPresetValid(const RotationalStagePreset& preset) const {
  // With last unlocked chapter index 2, presets up to ChapterIndex 3 are open.
  return preset.Data.ChapterIndex <= _localDataBase->LevelModel()->LastUnlockedChapterIndex + 1;
}

}  // namespace torvane
