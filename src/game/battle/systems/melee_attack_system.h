#pragma once

#include "game/core/ecs/base_system.h"
#include "game/core/ecs/live_entity_list.h"

namespace torvane {

class Entity;
class ICharacteristicsManager;
class LocalDataBase;
class MeleeAttackComponent;
class ShowDamageFactory;
struct MeleeAttackData;

/// Deals touch damage for as long as a contact lasts, once per cooldown.
class MeleeAttackSystem : public BaseSystem {
 public:
  void OnInjected() override;
  void Start() override;
  void Stop() override;

 private:
  Task<> Run();
  void UpdateAttacker(const Ref<Entity>& attacker, MeleeAttackComponent& melee);
  void Hit(int attackerId, const MeleeAttackData& attack);

  Inject<ShowDamageFactory> _showDamageFactory;
  Inject<ICharacteristicsManager> _characteristicsManager;
  Inject<LocalDataBase> _localDataBase;
  std::string _missTranslation;
  Task<> _loop;
  /// The characters with their touches at hand, so that a frame reads neither the set's node nor each one's components.
  Shared<LiveEntityList<MeleeAttackComponent>> _attackers = New<LiveEntityList<MeleeAttackComponent>>();
};

}  // namespace torvane
