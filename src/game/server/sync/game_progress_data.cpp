/*
 * Packs the parts of one data set into a single JSON text, and hands each entry of such a
 * collection to the parts of its type.
 */
#include "game/server/sync/game_progress_data.h"

#include "engine/serial/json.h"

namespace torvane {

void SerializableGameProgressData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, GameProgressType, GameProgressData);
}

void SerializableGameProgressDataCollection::Describe(Archive& archive) {
  // The synchronizer looks the list up by this field's name, so renaming it would make stored
  // copies unreadable.
  TORVANE_FIELDS(archive, SerializableGameProgressDataList);
}

std::string GameProgressDataManagerBase::CreateCombinedGameProgressData() {
  SerializableGameProgressDataCollection collection;
  for (const auto& part : _playerProgressData)
    collection.SerializableGameProgressDataList.push_back(part->GetGameProgress());
  return ToJson(collection);
}

void GameProgressDataManagerBase::ApplyCombinedGameProgressData(
    const SerializableGameProgressDataCollection& collection) {
  for (const SerializableGameProgressData& entry : collection.SerializableGameProgressDataList) {
    for (const auto& part : _playerProgressData) {
      // A throw here leaves earlier parts already changed; the synchronizer's ApplyOrRestore then
      // applies the local copy again.
      if (part->GetGameProgressType() == entry.GameProgressType) part->ApplyGameProgress(entry);
    }
  }
}

}  // namespace torvane
