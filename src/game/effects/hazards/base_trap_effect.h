#pragma once

#include "game/effects/base_effect.h"

namespace torvane {

/// What a trap does to those who stand in it.
class BaseTrapEffect : public TickableEffect {
 public:
  virtual void InitTrapEffectParameters(int trapEntityId) { _trapEntityId = trapEntityId; }

  bool UseDissolveAfterBattle = false;

 protected:
  int _trapEntityId = -1;
};

/// The effect of a trap that runs on rails: a saw or a block.
class RailTrapEffect : public BaseTrapEffect {
 public:
  /// For a trap whose room gives it no speed of its own.
  float Speed = 12;
};

}  // namespace torvane
