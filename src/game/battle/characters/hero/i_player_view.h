#pragma once

#include "game/battle/characters/views/character_interfaces.h"

namespace engine {
class Collider;
class RigBuilder;
}  // namespace engine

namespace torvane {

class PersonSkeletonView;
class PlayerWeaponType;
class Weapon;

/// A bone of the hero's skeleton, by its name.
struct BoneNamePair {
  void Describe(Archive& archive);

  std::string BoneName;
  Ref<Transform> Bone;
};

/// A model of the hero that can be dressed: in battle, in the menu or on the map.
class IPlayerView : public virtual IAnimator, public virtual ISkinnedMeshRenderer {
 public:
  virtual Ref<PlayerWeaponType> GetPlayerWeaponType() const = 0;
  virtual void SetCurrentWeapons(std::vector<Ref<Weapon>> weapons) = 0;
  virtual Ref<RigBuilder> RigBuilderComponent() const = 0;
  virtual Ref<PersonSkeletonView> SkeletonView() const = 0;
  virtual const std::vector<Ref<Collider>>& ClothCapsuleColliders() const = 0;
  virtual Ref<SceneObject> GameObject() const = 0;
  virtual Ref<Transform> CloakParent() const = 0;
  virtual const std::vector<BoneNamePair>& Bones() const = 0;

  /// Empty for a name that `Bones` lacks.
  Ref<Transform> FindBone(std::string_view name) const;
};

/// The parts of a hero's model that dressing needs, as a prefab gives them.
struct PlayerModelParts {
  void Describe(Archive& archive);

  Ref<PlayerWeaponType> playerWeaponType;
  Ref<RigBuilder> rigBuilder;
  Ref<PersonSkeletonView> skeletonView;
  std::vector<Ref<Collider>> clothCapsuleColliders;
  Ref<Transform> cloakParent;
  std::vector<BoneNamePair> bones;
};

}  // namespace torvane
