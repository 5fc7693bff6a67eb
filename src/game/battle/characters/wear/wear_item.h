#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class LODGroup;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace torvane {

class BaseSwitchVisibilityComponent;
class IPlayerView;
class VFXView;
class WearCloth;

/// The base of what a worn item does besides being drawn. Each kind implements the interfaces of its moments.
class WearItemAction : public Object {};

/// An action that puts its item on the hero, where a cloth without one has its mesh bound to his skeleton.
class IPlayerWearItemAction {
 public:
  virtual ~IPlayerWearItemAction() = default;
  /// `cloth` is empty for a spell gun.
  virtual void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) = 0;
};

/// An action that follows its item as the item is switched on and off.
class IPlayerWearItemEnableActions {
 public:
  virtual ~IPlayerWearItemEnableActions() = default;
  virtual void OnItemEnabled() {}
  virtual void OnItemDisabled() {}
};

/// An action that runs in its item's first frame and as the item is destroyed.
class IPlayerWearItemDestroyActions {
 public:
  virtual ~IPlayerWearItemDestroyActions() = default;
  virtual void OnItemFirstFrame() {}
  virtual void OnItemDestroyed() = 0;
};

/// An action that shows parts of its item only while a preview has that item selected.
class IPlayerPreviewSelectedItemWear {
 public:
  virtual ~IPlayerPreviewSelectedItemWear() = default;
  virtual void UpdatedSelectedItemPreview(bool isSelected) = 0;
};

/// The renderers of an item's normal look, and those that draw it where something hides the hero.
struct SilhouetteRenderersInfo {
  void Describe(Archive& archive);
  bool IsDefaultRenderer(const Ref<Renderer>& render) const { return Contains(DefaultRenderers, render); }

  std::vector<Ref<Renderer>> DefaultRenderers;
  std::vector<Ref<Renderer>> SilhouetteRenderers;
};

/// The root of anything that the hero wears or carries.
class WearItem : public Component {
 public:
  void Describe(Archive& archive) override;

  template <class T>
  std::vector<Ref<T>> GetWearItemActions() const {
    std::vector<Ref<T>> actions;
    for (const Shared<WearItemAction>& action : _playerWearItemActions) {
      if (const Ref<T> wanted = action.As<T>()) actions.push_back(wanted);
    }
    return actions;
  }

  /// Takes the item's one mesh as what a preview turns.
  void SetWeaponCenterToMeshAndAssignToCraftParent();

  SilhouetteRenderersInfo SilhouetteInfo;
  Ref<Transform> CraftMenuParentForRotation;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<Shared<WearItemAction>> _playerWearItemActions;
};

using WearItems = std::vector<Ref<WearItem>>;

/// A piece of armour, of a costume or a cloak.
class WearCloth : public WearItem {
 public:
  /// The plain way to dress: puts the cloth on the character, and skins it to his bones.
  static void UpdateSkinnedMeshToPlayerWithCloth(const Ref<IPlayerView>& targetPlayer, const Ref<WearCloth>& wearCloth);

  void Describe(Archive& archive) override;
  /// A cloth with actions is placed by those alone.
  void ApplyCloth(const Ref<IPlayerView>& targetPlayer);

  Ref<engine::SkinnedMeshRenderer> SkinnedMeshRenderer;
  Ref<LODGroup> LodGroup;
};

/// A main weapon or a spell gun.
class Weapon : public WearItem {
 public:
  void Describe(Archive& archive) override;

  /// An effect on the weapon that attacks switch on and off.
  Ref<VFXView> SubVFX;
  /// Shown and hidden with a spell gun.
  Ref<BaseSwitchVisibilityComponent> SwitchVFX;
};

/// A weapon with a muzzle.
class ShotWeapon : public Weapon {
 public:
  void Describe(Archive& archive) override;

  Ref<Transform> Muzzle;
  bool UseShotVFXRotationFromMuzzle = false;
  float MuzzleOffsetY = 0;
};

/// Parents an object, and puts it at its parent's origin, unturned and unscaled.
void AttachAtOrigin(Transform& transform, const Ref<Transform>& parent);
void SetWorldScale(Transform& transform, Vector3 scale);

}  // namespace torvane
