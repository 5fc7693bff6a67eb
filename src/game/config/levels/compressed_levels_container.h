#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/async/task.h"
#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace torvane {

class LevelInfoData;

/// Gives rooms by name.
class ILevelsContainer {
 public:
  virtual ~ILevelsContainer() = default;

  /// Empty, with an error in the log, when the room cannot be loaded.
  virtual Task<Shared<LevelInfoData>> LoadLevel(std::string levelName) = 0;
};

/// One room in its packed form.
struct CompressedLevelPair {
  void Describe(Archive& archive);

  std::string LevelName;
  std::string LevelData;
};

/// The packed rooms of one category.
class CompressedLevelsSubContainer : public Asset {
 public:
  /// Beside a sub-container's file, with its key and this suffix, the build lists its rooms' names, one a line, so
  /// that they are known without reading the rooms. The first line is the digest of the packed file that it lists: a
  /// game that starts while the build replaces the two may read the one old and the other new.
  static constexpr std::string_view kNamesSuffix = ".names";
  static std::string NamesIndex(const std::vector<CompressedLevelPair>& rooms, std::string_view packed);

  void Describe(Archive& archive) override;
  std::optional<CompressedLevelPair> Find(std::string_view levelName) const;

  std::vector<CompressedLevelPair> CompressedLevels;
};

/// All rooms, in categories by the start of their names. It holds one category at a time, so lookups must not overlap.
class CompressedLevelsContainer : public Asset, public virtual ILevelsContainer {
 public:
  using SubContainerRef = AssetReferenceT<CompressedLevelsSubContainer>;

  void Describe(Archive& archive) override;
  Task<Shared<LevelInfoData>> LoadLevel(std::string levelName) override;
  Task<std::optional<CompressedLevelPair>> GetCompressedLevel(std::string levelName);
  /// The name of every room.
  std::vector<std::string> LevelNames() const;

  /// The first prefix that a name starts with is its category.
  OrderedMap<std::string, SubContainerRef> LevelSubContainerPairs;
  SubContainerRef NonCategoryLevelSubContainerRef;

 private:
  Task<> Hold(std::string category, SubContainerRef reference);
  bool HoldsCategoryOf(std::string_view levelName) const;

  Shared<LevelInfoData> _lastLevelData;
  std::string _currentCategory;
  AssetHandleT<CompressedLevelsSubContainer> _current;
};

}  // namespace torvane
