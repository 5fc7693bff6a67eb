#pragma once

#include <span>

#include "game/prelude.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SkinnedMeshRenderer;
struct AnimatorParameter;
}  // namespace engine

namespace torvane {

class BlobShadowInfo;

/// Where a character's shots start.
struct ShootingOffsets {
  void Describe(Archive& archive);

  float SpawnYOffset = 0;
  bool UseVerticalOffset = false;
  float VerticalOffset = 0;
};

/// A view that is animated.
class IAnimator {
 public:
  virtual ~IAnimator() = default;
  virtual Ref<Animator> GetAnimator() const = 0;
  /// Empty without an animator.
  std::span<const AnimatorParameter> GetParameters() const;
  /// Fires a trigger in place of any that is waiting. Nothing happens without an animator.
  void FireTrigger(std::string_view trigger) const;
};

/// A view whose body is a skinned mesh.
class ISkinnedMeshRenderer {
 public:
  virtual ~ISkinnedMeshRenderer() = default;
  virtual const Ref<SkinnedMeshRenderer>& GetSkinnedMeshRenderer() const = 0;
};

/// A view that walks the navigation mesh.
class INavMeshAgent {
 public:
  virtual ~INavMeshAgent() = default;
  virtual Ref<NavMeshAgent> GetNavMeshAgent() const = 0;
};

/// A view with a shadow under it, which is hidden as it dies.
class IHaveBlobShadow {
 public:
  virtual ~IHaveBlobShadow() = default;
  virtual Ref<BlobShadowInfo> GetBlobShadowInfo() const = 0;
};

/// A view whose shells leave from a point of its own, its muzzle.
class IHaveShellSpawnData {
 public:
  virtual ~IHaveShellSpawnData() = default;
  virtual Ref<Transform> ShellSpawnPoint() const = 0;
};

/// A view, or an attack, that lifts its shots by offsets of its own.
class IHaveShootingOffsets {
 public:
  virtual ~IHaveShootingOffsets() = default;
  virtual const ShootingOffsets& GetShootingOffsets() const = 0;
  virtual void SetShootingOffsets(const ShootingOffsets& offsets) = 0;
};

/// A view that gives the height of its health bar itself, rather than by the bounds of its body.
class IHeightForHPBar {
 public:
  virtual ~IHeightForHPBar() = default;
  virtual float GetHeightForHPBar() const = 0;
};

/// A view that has something to do as its character begins to die.
class IDeathCharacter {
 public:
  virtual ~IDeathCharacter() = default;
  virtual void DeathStart() = 0;
};

}  // namespace torvane
