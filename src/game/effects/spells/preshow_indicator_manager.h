#pragma once

#include <string_view>

#include "game/prelude.h"

namespace torvane {

class Entity;
class ParametersDataCollection;

/// Shows where the next automatic cast will land.
class PreshowIndicatorManager : public Object {
 public:
  void Draw(const Ref<Entity>& player, const Ref<Entity>& target,
            const Ref<ParametersDataCollection>& parametersDataCollection, std::string_view weaponSubType);
};

}  // namespace torvane
