/*
 * Finds a packed room by name and unpacks it. LoadLevel answers from the last room if it can, and
 * otherwise asks GetCompressedLevel, which makes Hold load the sub-container of a matching
 * category and falls back on the one without category. Since _current and _currentCategory are
 * shared by all lookups and change across a wait, one lookup must end before the next begins.
 * LevelNames works apart from them and reads the small name lists where it can.
 */
#include "game/config/levels/compressed_levels_container.h"

#include "engine/assets/content.h"
#include "engine/async/waits.h"
#include "engine/base/codecs.h"
#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/config/levels/stream_utils.h"

namespace torvane {

TORVANE_TYPE(CompressedLevelsSubContainer);
TORVANE_TYPE(CompressedLevelsContainer);

void CompressedLevelPair::Describe(Archive& archive) {
  // The stored names differ from the members' names, so they are spelled out.
  archive.Fields("_levelName, _levelData", {LevelName, LevelData});
}

void CompressedLevelsSubContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, CompressedLevels); }

namespace {

std::string Digest(std::string_view packed) { return ToHex(Md5(packed)); }

}  // namespace

std::string CompressedLevelsSubContainer::NamesIndex(const std::vector<CompressedLevelPair>& rooms,
                                                     std::string_view packed) {
  // Rooms A1 and A2 give three lines: the digest, A1, A2. LevelNames relies on the digest being
  // first.
  std::string index = Digest(packed) + '\n';
  for (const CompressedLevelPair& room : rooms) index += room.LevelName + '\n';
  return index;
}

// Returns a copy, which stays valid after Hold has released the sub-container.
std::optional<CompressedLevelPair> CompressedLevelsSubContainer::Find(std::string_view levelName) const {
  const auto found = std::ranges::find(CompressedLevels, levelName, &CompressedLevelPair::LevelName);
  return found == CompressedLevels.end() ? std::nullopt : std::optional(*found);
}

void CompressedLevelsContainer::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, LevelSubContainerPairs, NonCategoryLevelSubContainerRef);
}

Task<Shared<LevelInfoData>> CompressedLevelsContainer::LoadLevel(std::string levelName) {
  if (_lastLevelData && _lastLevelData->LevelNamePrefix == levelName) co_return _lastLevelData;
  try {
    if (const auto pair = co_await GetCompressedLevel(levelName)) {
      // Remembered only once unpacking has succeeded, so a failure leaves the earlier room in
      // place.
      co_return _lastLevelData = StreamUtils::UnpackEngineData<LevelInfoData>(pair->LevelData);
    }
    LogError("Can't find level with name: {}", levelName);
  } catch (const std::exception& error) {
    LogError("Failed load level : {}, {}", levelName, DescribeException(error));
  }
  co_return nullptr;
}

Task<std::optional<CompressedLevelPair>> CompressedLevelsContainer::GetCompressedLevel(std::string levelName) {
  // Rooms of the category already held need no new load.
  if (!HoldsCategoryOf(levelName)) {
    for (const auto& [category, reference] : LevelSubContainerPairs) {
      if (!levelName.starts_with(category)) continue;
      co_await Hold(category, reference);
      if (!_current.Result())
        LogError("[CompressedLevelsContainer] The rooms of category {} could not be loaded", _currentCategory);
      break;
    }
  }
  // Asked again because the load above may have changed what is held, or failed.
  if (HoldsCategoryOf(levelName)) {
    if (auto pair = _current.Result()->Find(levelName)) co_return pair;
    LogError("Level with name: {} without category in {}", levelName, Name());
  }
  // The empty category makes HoldsCategoryOf answer false, so the next room with a category loads
  // its own sub-container again.
  co_await Hold("", NonCategoryLevelSubContainerRef);
  co_return _current.Result()->Find(levelName);
}

std::vector<std::string> CompressedLevelsContainer::LevelNames() const {
  std::vector<SubContainerRef> references = LevelSubContainerPairs.Values();
  references.push_back(NonCategoryLevelSubContainerRef);
  std::vector<std::string> names;
  for (const SubContainerRef& reference : references) {
    if (reference.IsEmpty()) continue;
    const std::string index = reference.Key() + std::string(CompressedLevelsSubContainer::kNamesSuffix);
    const std::string packed = reference.Key() + ".yaml";
    if (Content::HasFile(index) && Content::HasFile(packed)) {
      std::vector<std::string> listed = Split(Content::ReadText(index), '\n', SplitOptions::RemoveEmpty);
      // A list counts only if its digest fits the packed file as it is now. A missing or outdated
      // one leads to the loop below, which loads the whole sub-container for its names.
      if (!listed.empty() && listed.front() == Digest(Content::ReadText(packed))) {
        std::ranges::move(listed.begin() + 1, listed.end(), std::back_inserter(names));
        continue;
      }
    }
    for (const CompressedLevelPair& pair : reference.Load()->CompressedLevels) names.push_back(pair.LevelName);
  }
  return names;
}

Task<> CompressedLevelsContainer::Hold(std::string category, SubContainerRef reference) {
  // Released before the next load begins, so that two categories are not held together.
  _current.Release();
  _currentCategory = std::move(category);
  _current = reference.LoadAssetAsync();
  while (!_current.IsDone()) co_await NextFrame();
}

bool CompressedLevelsContainer::HoldsCategoryOf(std::string_view levelName) const {
  return !_currentCategory.empty() && levelName.starts_with(_currentCategory) && _current.Result();
}

}  // namespace torvane
