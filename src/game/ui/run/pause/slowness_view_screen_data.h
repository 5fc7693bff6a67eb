#pragma once

#include "engine/assets/asset_reference.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

/// For "SlownessViewScreen". The periods are in seconds; the sprites must be in the game's sprite pool.
class SlownessViewScreenData : public IScreenData {
 public:
  float ActivePeriod = 0;
  float FadingPeriod = 0;
  std::vector<AssetReference> SpriteRefs;
};

}  // namespace torvane
