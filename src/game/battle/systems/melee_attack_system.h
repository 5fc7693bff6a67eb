#pragma once

#include "game/core/ecs/base_system.h"

namespace torvane {

class Entity;
class ICharacteristicsManager;
class ShowDamageFactory;
struct MeleeAttackData;

/// Deals touch damage for as long as a contact lasts, once per cooldown.
class MeleeAttackSystem : public BaseSystem {
 public:
  void OnInjected() override;
  void Start() override;
  void Stop() override { _loop.Cancel(); }

 private:
  Task<> Run();
  void UpdateAttacker(const Ref<Entity>& attacker);
  void Hit(int attackerId, const MeleeAttackData& attack);

  Inject<ShowDamageFactory> _showDamageFactory;
  Inject<ICharacteristicsManager> _characteristicsManager;
  std::string _missTranslation;
  Task<> _loop;
};

}  // namespace torvane
