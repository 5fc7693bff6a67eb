/*
 * Joins three moments of a worn item in one action: being put on, being switched on and being
 * destroyed. They share one list of cloths. The swing is tuned by two separate sets of the same
 * values, one for the menu and one for gameplay, which start from equal defaults. Switching the
 * item on resets the cloths.
 */
#pragma once

#include "game/battle/characters/wear/wear_item.h"

namespace engine {
class Cloth;
}

namespace torvane {

class MenuPlayerView;

/// How a cloak swings.
struct ClothCustomSettings {
  void Describe(Archive& archive);
  // The settings are only read here, so one set can serve several cloths.
  void ApplySettingsToCloth(Cloth& cloth) const;

  float StretchingStiffness = 1;
  float BendingStiffness = 0;
  bool UseTethers = true;
  bool UseGravity = true;
  float Damping = 0;
  Vector3 ExternalAcceleration;
  Vector3 RandomAcceleration;
  float WorldVelocityScale = 0.5f;
  float WorldAccelerationScale = 1;
  float Friction = 0.5f;
  float CollisionMassScale = 0;
  bool UseContinuousCollision = true;
  float SolverFrequency = 120;
  float SleepThreshold = 0.1f;
};

/// Hangs a cloak from the hero's shoulders, and lets it swing against his body.
class CloakColliderWatcherActions : public WearItemAction,
                                    public virtual IPlayerWearItemAction,
                                    public virtual IPlayerWearItemDestroyActions,
                                    public virtual IPlayerWearItemEnableActions {
 public:
  void Describe(Archive& archive) override;
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;
  void OnItemEnabled() override { ResetCloths(); }
  void OnItemFirstFrame() override;
  void OnItemDestroyed() override;
  void ResetCloths();

 private:
  std::vector<Ref<Cloth>> _cloths;
  ClothCustomSettings _menuClothSettings;
  ClothCustomSettings _gameplayClothSettings;
  Ref<MenuPlayerView> _menuPlayer;
};

}  // namespace torvane
