#pragma once

#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/physics/physics.h"
#include "game/effects/shells/shell_effect.h"

namespace torvane {

/// Shots that arrive at once. Rays take the place of flight, and the view then runs along the points that they hit.
class HitScanEffect : public ShellEffect {
 public:
  static constexpr float HitScanSpeed = 2000;

  enum class HitScanHitType { LastHit, NonLastHit, PiercingHit, RicochetHit };

 protected:
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shellElement) override;
  void MoveShellStandard(const Ref<ShellView>& shellView, ShellElement& shellElement) override;
  void MoveShellBouncing(const Ref<ShellView>& shellView, ShellElement& shellElement) override;
  void HitFx(const Ref<ShellView>& shellView, Vector3 position, Quaternion rotation) override;
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& shellView) override;
  /// Its line shows up to whatever it touched.
  bool HeedsOnlyEnemies() const override { return false; }
  void DestroyByStatic(const Ref<ShellView>& shellView) override;
  void ModificationsViaProcessRicochet(const Ref<ShellView>& shellView, const Ref<Entity>& closest,
                                       ShellElement& shellElement) override;

  /// Each shell's start, and then every point that it hit.
  OrderedMap<Ref<ShellView>, std::vector<Vector3>> _shellHitScanPositions;

 private:
  /// How one straight stretch of a shot ended.
  struct Pass {
    bool finished = true;
    Ref<Collider> collider;
  };
  /// What one ray's hit made of the shot, and the collider that it goes on from.
  struct Hit {
    HitScanHitType type = HitScanHitType::LastHit;
    Ref<Collider> collider;
  };

  /// Casts on from the last point, blind to the collider that the shot has just left.
  Pass CreateFirstHit(const Ref<ShellView>& shellView, ShellElement& shellElement, const Ref<Collider>& previous);
  Pass RayCastToTarget(const Ray& ray, const Ref<ShellView>& shellView, ShellElement& shellElement,
                       const Ref<Collider>& previous);
  Hit GetHitType(const Ref<ShellView>& shellView, ShellElement& shellElement, const RaycastHit& hit);
  /// Gives a shot that ends where it starts something to show.
  void CreateShortLineInsideAnyObjectCreation(const Ref<ShellView>& shellView);
  /// Shows the points: a line view draws them, any other view runs along them.
  void UpdateAim(const Ref<ShellView>& shellView);
  /// One point a frame, for as long as the view stays out of its pool: hosted on the view, it reads nothing of the
  /// effect.
  static Task<> RunAlong(Ref<ShellView> shellView, std::vector<Vector3> points);

  Ref<Entity> _ricochetEntity;
};

}  // namespace torvane
