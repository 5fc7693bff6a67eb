#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"

namespace torvane {

class DamageViewManager;

/// Throws numbers and messages over characters. `damageType` names the style.
class ShowDamageFactory : public BaseEntityFactory {
 public:
  void CreateIntDamage(const Vector3& position, int amount, std::string_view damageType);
  void CreateMessageDamage(const Vector3& position, std::string_view message, std::string_view damageType);

 private:
  Inject<DamageViewManager> _damageViewManager;
};

}  // namespace torvane
