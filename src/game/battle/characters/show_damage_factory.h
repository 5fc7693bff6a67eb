#pragma once

#include <string_view>

#include "engine/base/maths.h"
#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// Throws numbers and messages over characters. `damageType` names the style.
class ShowDamageFactory : public Object {
 public:
  void CreateIntDamage(const Vector3& position, int amount, std::string_view damageType);
  void CreateMessageDamage(const Vector3& position, std::string_view message, std::string_view damageType);
};

}  // namespace torvane
