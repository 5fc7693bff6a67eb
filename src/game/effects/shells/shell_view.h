#pragma once

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "game/effects/shells/shell_view_vfx.h"

namespace torvane {

class BlobShadowFromShellsSystem;
class VFXPool;

/// A flying shell. It is borrowed from the pool by a projectile engine, to which it reports what it touches.
class ShellView : public Component, public virtual ITriggerListener {
 public:
  /// `Enemy` is a character of any side.
  enum class EnterCollisionType { Default, Enemy, Wall, Obstacle, Shield };

  void Describe(Archive& archive) override;
  void OnTriggerEnter(Ref<Collider> other) override;

  Vector3 Position() const { return GetTransform()->Position(); }
  Quaternion Rotation() const { return GetTransform()->Rotation(); }

  void ResetEvents() { OnCollision.Clear(); }
  /// The group of its collider, which keeps it from touching the characters that it spares.
  void SetColliderGroup(int group);
  void DisableTrailRender();
  void DisableAllEmmiters();
  /// The trails start afresh from where the shell is now.
  void EnableAllEmmitersAndTrailRenders();
  /// Puts a pooled effect on the shell for as long as its shot effect lasts. It grows and shrinks with the shell, where
  /// a pooled one would keep the scale of its last use.
  void WearAdditiveVFX(VFXPool& pool, std::string_view key);

  torvane::ShellViewVfx ShellViewVfx;
  Event<Ref<Collider>, Ref<ShellView>, EnterCollisionType> OnCollision;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetEmitting(bool emitting);

  Ref<Collider> _collider;
  Vector2 _blobShadowScale{1, 1};
  /// It goes on emitting after it is spent.
  bool _keepActivePs = false;
  InjectOptional<BlobShadowFromShellsSystem> _blobShadowFromShellsSystem;
};

}  // namespace torvane
