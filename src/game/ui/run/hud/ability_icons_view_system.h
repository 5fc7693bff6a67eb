#pragma once

#include "engine/inject/inject.h"
#include "game/core/ecs/base_system.h"

namespace torvane {

class AbilityIcon;
class BaseEffect;
class EffectSystem;
class EquipSetManagerGame;
class ScreenManager;
class ShootingSystem;

/// Gives an icon on the HUD to each of the hero's effects that has a timer, a buff or a count to show.
class AbilityIconsViewSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;

 private:
  void OnPreInitAbility(Ref<BaseEffect> effect);
  void CheckIconViewAbility(Ref<BaseEffect> effect);

  Inject<ScreenManager> _screenManager;
  Inject<EquipSetManagerGame> _equipSetManagerGame;
  Inject<ShootingSystem> _shootingSystem;
  Inject<EffectSystem> _effectSystem;
  std::vector<Shared<AbilityIcon>> _abilityIcons;
};

}  // namespace torvane
