#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// One number that a hit throws.
class DamageUIElement : public Component {};

/// The looks of damage numbers.
class DamageContainer : public Asset {
 public:
  const AssetReferenceGameObject& DamagePrefabRef() const { return _damagePrefabRef; }

 private:
  AssetReferenceGameObject _damagePrefabRef;
};

/// Passes numbers and messages to the screen that shows them.
class DamageViewManager : public Object {
 public:
  struct DamageIntScreenData {
    int Amount = 0;
    Vector3 Position;
    std::string Type;
  };

  struct DamageStringScreenData {
    std::string Message;
    Vector3 Position;
    std::string Type;
  };

  void AddDamage(const DamageIntScreenData& data);
  void AddDamage(const DamageStringScreenData& data);
};

}  // namespace torvane
