#pragma once

#include "game/prelude.h"

namespace torvane {

/// The card sharper's games for a video that are left today. Part of the save.
struct SharperInfo {
  static constexpr int MAX_COUNT = 20;

  void Describe(Archive& archive);

  /// Restores the count once its day has passed.
  void CheckDay();
  void RefreshDate();

  /// The start of the UTC day to which the count belongs.
  std::string Date;
  int Count = MAX_COUNT;
};

}  // namespace torvane
