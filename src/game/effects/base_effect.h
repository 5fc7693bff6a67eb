#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffectFactory;

/// An attack, status, trap or ability, as configured in content. Every use works on a copy from the factory.
class BaseEffect : public Asset {
 public:
  using Factory = BaseEffectFactory;

  /// The effect's key in the catalogue.
  const std::string& EffectTypeName() const { return _effectTypeName; }

 protected:
  std::string _effectTypeName;
};

/// Makes the working copies of configured effects.
class BaseEffectFactory : public Object {
 public:
  Shared<BaseEffect> Create(Ref<BaseEffect> config);
};

}  // namespace torvane
