#pragma once

#include "engine/assets/asset.h"
#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// How long a revive by video must rest.
class ReviveConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  float SynthesisSeconds = 0;
};

/// Limits how often a video can revive the hero. The cooldown spans runs, but not launches.
class ReviveManager : public Object {
 public:
  /// Starts the cooldown.
  void UpdateLastReviveByVideoTime();
  /// Ends the cooldown if its period has passed.
  void RecalcReviveTimer();

  /// True while cooling down.
  bool PlayerAcceptedRevivingByVideo = false;
  DateTime LastReviveByVideoTime;

 private:
  Inject<ReviveConfig> _reviveConfig;
};

}  // namespace torvane
