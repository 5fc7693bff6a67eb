#pragma once

#include "engine/base/ordered_map.h"
#include "game/config/gd_downloadable.h"

namespace torvane {

/// How one chest is presented.
class ChestConfig : public Object {
 public:
  void Describe(Archive& archive) override;
  Shared<ChestConfig> Clone() const { return New<ChestConfig>(*this); }

  std::string Key;
  /// The chest screen's model.
  std::string ModelView;
  /// The title's term, in the group "lootboxes".
  std::string Localization;
  std::string Sound;
  std::string UsedKeyToOpen;
  /// Whether the chest screen is skipped.
  bool HiddenOpen = false;
};

/// The presentation of every chest.
class LootboxConfig : public GDDownloadable {
 public:
  void UpdateData(Action<> callback = {}) override;

  /// Of two entries with one key, the first.
  const OrderedMap<std::string, Ref<ChestConfig>>& ChestConfigsDictionary() const;
  void ClearCache() { _chestConfigsCashed.clear(); }

  /// Call `ClearCache` after changing it.
  std::vector<Shared<ChestConfig>> ChestConfigs;

 private:
  mutable OrderedMap<std::string, Ref<ChestConfig>> _chestConfigsCashed;
};

}  // namespace torvane
