#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/run/room_model.h"

namespace torvane {

/// The scene of one kind and size of room.
struct EnvironmentItem {
  void Describe(Archive& archive);

  EnvironmentData EnvironmentType;
  AssetReference SceneRef;
};

/// The scene for each kind and size of room.
class EnvironmentsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Logs an error, and answers an empty reference, when there is none.
  AssetReference GetSceneRef(const EnvironmentData& envData) const;

  std::vector<EnvironmentItem> EnvironmentItems;
};

}  // namespace torvane
