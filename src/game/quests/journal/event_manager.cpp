#include "game/quests/journal/event_manager.h"

#include "engine/assets/preferences.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

namespace torvane {

namespace {

constexpr char kFolder[] = "Events";
constexpr char kFlipPreference[] = "EventFlip";
constexpr char kLogPrefix[] = "[Journal]";

}  // namespace

EventManager::EventManager() : _flip(Preferences::GetInt(kFlipPreference)) {
  const std::filesystem::path folder = PersistentPath(kFolder);
  // A file in the folder's place would refuse every line of the journal, and the quests that count on them.
  Guarded([&] { MoveAsideIfNotAFolder(folder, kLogPrefix); });
  CreateFolder(folder);
  // A folder in the place of one of the journal's files would refuse every line written to it, for good.
  Guarded([&] { MoveAsideIfNotAFile(GetCurrentPath(), kLogPrefix); });
}

void EventManager::SaveGameEvents() {
  if (!_gameEvents.empty()) Append(std::exchange(_gameEvents, {}));
}

std::string EventManager::GetCurrentPath() const { return PersistentPath(kFolder) / Format("events{0}.data", _flip); }

void EventManager::SetNextPath() {
  _flip = 1 - _flip;
  Preferences::SetInt(kFlipPreference, _flip);
  Guarded([&] { MoveAsideIfNotAFile(GetCurrentPath(), kLogPrefix); });
  DeleteFile(GetCurrentPath());
}

void EventManager::NextSwitcher() {
  SetNextPath();
  _stackables.clear();
}

void EventManager::Append(std::string_view lines) {
  Guarded([&] { AppendToFile(GetCurrentPath(), lines); }, "The event journal");
}

void EventManager::Stack(const std::type_info& type, const journal::Stackable& record) {
  const auto [held, isFirst] = _stackables.try_emplace(type, record);
  if (!isFirst && !held->second.Add(record)) held->second = record;
}

void EventManager::Unload(const std::type_info& type) {
  if (const journal::Stackable* held = TryGet(_stackables, std::type_index(type))) Append(journal::LineOf(*held, type));
}

}  // namespace torvane
