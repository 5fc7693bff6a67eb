#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/battle/characters/hero/i_player_view.h"

namespace engine {
class Cloth;
}

namespace torvane {

class WearItem;

/// The hero outside the battle: in the previews of the menu, and on the map.
class MenuPlayerView : public Component, public virtual IPlayerView {
 public:
  using Cloths = std::vector<Ref<WearItem>>;

  void Describe(Archive& archive) override;

  Ref<Animator> GetAnimator() const override { return _animator; }
  Ref<SkinnedMeshRenderer> GetSkinnedMeshRenderer() const override { return _skinnedMeshRenderer; }
  Ref<PlayerWeaponType> GetPlayerWeaponType() const override { return _parts.playerWeaponType; }
  void SetCurrentWeapons(std::vector<Ref<Weapon>> weapons) override { CurrentWeapons = std::move(weapons); }
  Ref<RigBuilder> RigBuilderComponent() const override { return _parts.rigBuilder; }
  Ref<PersonSkeletonView> SkeletonView() const override { return _parts.skeletonView; }
  const std::vector<Ref<Collider>>& ClothCapsuleColliders() const override { return _parts.clothCapsuleColliders; }
  Ref<SceneObject> GameObject() const override { return GetSceneObject(); }
  Ref<Transform> CloakParent() const override { return _parts.cloakParent; }
  const std::vector<BoneNamePair>& Bones() const override { return _parts.bones; }

  /// It is released with the view.
  void AddHandle(AssetHandle handle) { _handlesOnObject.push_back(std::move(handle)); }
  /// Records what is worn for an item type, and destroys what was worn for it before.
  void AddNewClothWithReplaceOld(std::string_view itemType, Cloths cloths);
  void ExecuteActionOnAllCloths(const Action<std::string, Cloths>& action) const;
  /// Brings the cloaks to rest.
  void ResetCloths();

  std::vector<Ref<Weapon>> CurrentWeapons;
  std::vector<Ref<Cloth>> PlayerCloaks;
  Ref<Transform> LeftLegTransformForBlobShadow;
  Ref<Transform> RightLegTransformForBlobShadow;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<Animator> _animator;
  Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
  PlayerModelParts _parts;
  Ref<BlobShadowInfo> _blobShadowInfo;
  std::vector<AssetHandle> _handlesOnObject;
  OrderedMap<std::string, Cloths> _playerCloths;
};

}  // namespace torvane
