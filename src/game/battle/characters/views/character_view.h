#pragma once

#include "game/battle/characters/views/character_interfaces.h"
#include "game/core/ecs/base_game_object_controller.h"

namespace engine {
class Collider;
}

namespace torvane {

/// What the bodies of the hero, of monsters and of allies have in common.
class CharacterView : public BaseGameObjectController,
                      public virtual IAnimator,
                      public virtual ISkinnedMeshRenderer,
                      public virtual INavMeshAgent,
                      public virtual IHaveBlobShadow {
 public:
  void Describe(Archive& archive) override;

  Ref<Animator> GetAnimator() const override { return _animator; }
  const Ref<SkinnedMeshRenderer>& GetSkinnedMeshRenderer() const override { return _skinnedMeshRenderer; }
  Ref<NavMeshAgent> GetNavMeshAgent() const override { return _navMeshAgent; }
  Ref<BlobShadowInfo> GetBlobShadowInfo() const override { return _blobShadowInfo; }

  /// The place over the head for the icons of statuses. It is made on first use, and shown by every call.
  Ref<Transform> VFXGrid();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void HideVFXGrid() const;

  Ref<Animator> _animator;
  Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
  Ref<NavMeshAgent> _navMeshAgent;
  Ref<BlobShadowInfo> _blobShadowInfo;

 private:
  Ref<Transform> _vfxGrid;
};

/// The body of a character that an AI drives, and that shoots from a point of its own.
class AiCharacterView : public CharacterView, public virtual IHaveShellSpawnData, public virtual IHaveShootingOffsets {
 public:
  void Describe(Archive& archive) override;

  Ref<Transform> ShellSpawnPoint() const override { return _shellSpawnPoint; }
  const ShootingOffsets& GetShootingOffsets() const override { return _shootingOffsets; }
  void SetShootingOffsets(const ShootingOffsets& offsets) override { _shootingOffsets = offsets; }
  Ref<Collider> GetCollider() const { return _collider; }

  std::vector<Ref<Transform>> attackDirections;

 protected:
  void Awake() override;
  void OnDisable() override { HideVFXGrid(); }

 private:
  Ref<Transform> _shellSpawnPoint;
  ShootingOffsets _shootingOffsets;
  Ref<Collider> _collider;
};

}  // namespace torvane
