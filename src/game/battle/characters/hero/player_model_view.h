#pragma once

#include "engine/assets/asset_handle.h"
#include "game/battle/characters/hero/i_player_view.h"

namespace torvane {

/// What every dressable model of the hero answers alike, from the parts that its prefab gives, on top of the
/// component that it is: the battle's body or the menu's preview.
template <class Base>
class PlayerModelView : public Base, public virtual IPlayerView {
 public:
  Ref<PlayerWeaponType> GetPlayerWeaponType() const override { return _parts.playerWeaponType; }
  void SetCurrentWeapons(std::vector<Ref<Weapon>> weapons) override { CurrentWeapons = std::move(weapons); }
  Ref<RigBuilder> RigBuilderComponent() const override { return _parts.rigBuilder; }
  Ref<PersonSkeletonView> SkeletonView() const override { return _parts.skeletonView; }
  const std::vector<Ref<Collider>>& ClothCapsuleColliders() const override { return _parts.clothCapsuleColliders; }
  Ref<SceneObject> GameObject() const override { return this->GetSceneObject(); }
  Ref<Transform> CloakParent() const override { return _parts.cloakParent; }
  const std::vector<BoneNamePair>& Bones() const override { return _parts.bones; }

  /// It is released with the view.
  void AddHandle(AssetHandle handle) { _handlesOnObject.push_back(std::move(handle)); }

  std::vector<Ref<Weapon>> CurrentWeapons;

 protected:
  PlayerModelParts _parts;
  /// Released by the view's `OnDestroy`.
  std::vector<AssetHandle> _handlesOnObject;
};

}  // namespace torvane
