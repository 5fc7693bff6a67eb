#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

enum class EnemyAimType;

/// The base of the views that telegraph an attack.
class BaseAimStateView : public Component {
 public:
  virtual EnemyAimType GetAimType() const = 0;
};

}  // namespace torvane
