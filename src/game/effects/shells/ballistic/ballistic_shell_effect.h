#pragma once

#include "game/core/game_constants.h"
#include "game/effects/shells/effect_on_hit.h"
#include "game/prelude.h"

namespace torvane {

/// Lobbed shells: they fly over obstacles, and come down on the aimed point or at the end of their range.
class BallisticShellEffect : public ShellEffect, public virtual ITargetCheckable {
 public:
  struct BallisticShellElement : ShellElement {
    float _usedMaxHeight = 0;
    float _usedMinHeight = 0;
    /// Over the ground. At 0 the shell comes down where it is.
    float ForwardSpeed = 0;
  };

  static constexpr float kShortestArc = GameConstants::MinBallisticShellRange;
  /// A shell's height on an arc that starts at `launchHeight`, and peaks higher the more of `fullRange` it spans.
  static float ArcHeight(const ShellElement& shell, float minPeak, float maxPeak, float fullRange, float launchHeight);
  /// Whether a live shell of this thrower's passes over one who stands at `touched`: a monster's lob hurts only on the
  /// ground that its circle marks, `circle` about where it comes down. It leaves a step ahead of him at the height of
  /// the hero's head and climbs, and a long throw comes down steeply, within his reach for its last metres: struck on
  /// its way up or down, a hero who had stepped out of the circle towards the thrower would be hurt on ground that
  /// nothing marked.
  static bool FliesOver(const ShellElement* shell, Tag thrower, Vector3 at, Vector3 touched, float circle);

  void Describe(Archive& archive) override;
  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override;

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<BallisticShellElement>(); }
  bool PassesOver(const Ref<Collider>& other, const Ref<ShellView>& view) const override;
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position, Vector3 direction) override;
  void PrepareShell(ShellElement& shell) override;
  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override;
  /// A shell with a bounce left hops on.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override;
  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override {}
  LayerMask GetObstacleLayerMask() const override;
  void ModificationsViaProcessRicochet(const Ref<ShellView>& view, const Ref<Entity>& closest,
                                       ShellElement& shellElementValue) override;
  void RemoveShell(const Ref<ShellView>& view) override;
  float GetVerticalSpawnOffset() const override;
  /// Runs once for each shell, where it is removed.
  virtual void OnShellEnd(const Ref<ShellView>& view) {}

 private:
  float _normalMaxHeight = 5;
  float _normalMinHeight = 3;
  float _piercingMaxHeight = 2;
  float _piercingMinHeight = 1;
  float _configMaxShellRange = 0;
};

/// Lobbed shells that explode where they land, or at the first enemy.
class BallisticBombShellEffect : public EffectOnHit<BallisticShellEffect> {
 public:
  /// A volley of bombs, with the radius of their blasts, read as it is fired.
  struct BombShellConfigParams : ShellConfigParams {
    float _explosionRange = 0;
  };
  /// A bomb in the air, with the radius of its own blast.
  struct BombShellElement : BallisticShellElement {
    float _explosionRange = 0;
  };

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<BombShellElement>(); }
  Shared<ShellConfigParams> NewShellConfigParams() const override { return New<BombShellConfigParams>(); }
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position, Vector3 direction) override;
  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override;
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override;
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override;
  /// On the ground, and as large as the blast.
  void HitFx(const Ref<ShellView>& view, Vector3 position, Quaternion rotation) override;
  virtual void Explosion(const Ref<ShellView>& view);
  /// Those within the shell's own blast radius.
  virtual std::vector<Ref<Entity>> GetEnemiesInRange(const Ref<ShellView>& view);
};

}  // namespace torvane
