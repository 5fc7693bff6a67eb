#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/config/generic_config_override.h"
#include "game/prelude.h"

namespace engine {
class AnimationClip;
class AnimatorController;
}  // namespace engine

namespace torvane {

class IPlayerView;
class WearItem;

using WearItems = std::vector<Ref<WearItem>>;

/// The hero's animator for each kind of main weapon, with variants by skin.
class PlayerWeaponModuleList : public Asset {
 public:
  using ControllerReference = AssetReferenceT<AnimatorController>;

  void Describe(Archive& archive) override;
  /// Empty for an unknown kind.
  ControllerReference GetAnimatorController(std::string_view weaponTypeKey, const std::string& characterType) const;

 private:
  std::vector<OverridesBySingleString<ControllerReference>> _playerAnimators;
};

/// The wind-up and the cast of each kind of spell gun.
class AnimationsList : public Asset {
 public:
  /// The wind-up and the cast of one kind of spell gun.
  struct AnimationElements {
    void Describe(Archive& archive);

    std::string Name;
    AssetReferenceT<AnimationClip> AnimationRefElementStart;
    AssetReferenceT<AnimationClip> AnimationRefElement;
  };

  /// The speed at which a clip lasts that long; 0 for no time at all.
  static float GetSpeedForTime(const AnimationClip& clip, float time);

  void Describe(Archive& archive) override;
  /// Null for an unknown kind.
  const AnimationElements* GetAnimationElementByType(std::string_view type) const;

 private:
  std::vector<AnimationElements> _animationElements;
};

/// The hand in which the hero holds his main weapon, and the muzzle of that weapon.
class PlayerWeaponType : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Starts to load a weapon, which the target holds once it is there. It lasts as long as the target.
  AssetHandleT<SceneObject> SetBasicWeapon(const Ref<IPlayerView>& targetPlayer, const AssetReference& weaponRef,
                                           Action<WearItems> onLoaded);
  PlayerWeaponModuleList::ControllerReference GetAnimatorRefBasedOnWeapon(std::string_view weaponType,
                                                                          const std::string& characterType) const;

  /// Where the main weapon hangs.
  const Ref<Transform>& WeaponRoot() const { return _weaponRoot; }
  /// The muzzle, where shots and their flashes start.
  const Ref<Transform>& WeaponVfxRoot() const { return _weaponVfxRoot; }
  bool UseShotVFXDirection() const { return _useShotVFXDirection; }
  float MuzzleOffsetY() const { return _muzzleOffsetY; }

 private:
  Task<> MountWhenLoaded(AssetHandleT<SceneObject> handle, Ref<IPlayerView> targetPlayer, Action<WearItems> onLoaded);

  Shared<PlayerWeaponModuleList> _playerWeaponModuleList;
  Ref<Transform> _weaponRoot;
  Ref<Transform> _weaponVfxRoot;
  bool _useShotVFXDirection = false;
  float _muzzleOffsetY = 0;
};

}  // namespace torvane
