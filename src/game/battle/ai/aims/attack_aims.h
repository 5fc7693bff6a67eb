#pragma once

#include "game/battle/ai/aims/aim_view_base.h"

namespace torvane {

/// A line from the monster to the first wall.
class LineAim : public AimViewBase {
 protected:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;

  bool IsHitScanAttack() const;
  Vector3 GetEnemyCenterPosition() const;
  /// Moves the line to where a monster's shells start.
  void ClampStartPointAndDirection(Vector3& start, Vector3 end, Vector3& dir) const;
  void FillBouncingEndPoints(Vector3 start, Vector3 dir, int bouncingCount);

  std::vector<Vector3> _aimPoints;
};

/// The same with two bounces, which it also leaves for the shot to follow. Several lines fan out as the shells will.
class LineBouncingAim : public LineAim {
 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
};

/// A line as long as a dash: red for a monster, white for an ally.
class LineDashAim : public AimViewBase {
 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
};

/// A circle on each impact. A jump that throws a volley round itself as it lands also draws the path of each shell,
/// from where it comes down.
class CircleAim : public AimViewBase {
 public:
  void ReleaseIndicatorsAsync(float delay) override;

 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
  void TakeFurtherViews() override;
  void UpdateVolleyLine(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int shell) const;
  /// The aimed point; for a jump, where the jump will come down.
  Vector3 LandingOf(const AimData& aimData) const;
  /// Where the shell of this circle comes down, when the attack lobs its shells at the aimed point.
  Vector3 LobLanding(Vector3 aimed, int counter) const;
  /// How far from the aim the shell of this circle is turned.
  float LobTurn(int counter) const;
  /// How long what the attack throws flies to that point after it is thrown, if it is lobbed.
  float FlightTo(Vector3 point) const;

  /// The first of the volley's lines among the views, after the circles.
  int _firstVolleyLine = 0;
};

/// An area that begins at the attacker, and is placed only while the aim is locked.
class AnchoredAim : public AimViewBase {
 protected:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };

  /// On the floor under where its shells start. Empty while the aim is free.
  std::optional<Pose> Anchor(const AimData& aimData) const;
};

class CircleZoneAim : public AnchoredAim {
 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
};

class SquareAim : public AnchoredAim {
 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
};

}  // namespace torvane
