#pragma once

#include "engine/physics/physics.h"
#include "game/battle/ai/aims/aim_view_base.h"

namespace torvane {

/// A line from the monster to the first wall. A volley whose shells fly apart draws one along each shell's path, and
/// each goes as its own shell is thrown.
class LineAim : public AimViewBase {
 public:
  /// How many paths the shells of such an attack take: one, unless "ShellQuantity" shells spread over an arc.
  static int PathsOf(std::string_view attackType, int shellQuantity, float shellDegrees, float haoticAttDegrees);
  /// How many of them its line's telegraph draws.
  static int LinesOf(std::string_view attackType, int shellQuantity, float shellDegrees, float haoticAttDegrees);
  /// The line of a shell that flies from a point along a level way, at the height of the shells, for a range or to the
  /// first wall.
  static std::array<Vector3, 2> ToTheFirstWall(Vector3 from, Vector3 way, float range);

  void ReleaseIndicatorsAsync(float delay) override;

 protected:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
  int ViewsFor(int indicatorsCount) const override;
  /// The way that the shell of this line leaves in, when the attack draws a line for each.
  Vector3 ShellWay(Vector3 aimed, int counter) const;

  /// Where a line begins, and the way that it goes from there.
  struct StartAndDirection {
    Vector3 start;
    Vector3 dir;
  };

  bool IsHitScanAttack() const;
  Vector3 GetEnemyCenterPosition() const;
  /// From where a monster's shells start, the way to `end`; or, for a monster without that point, from the body's
  /// middle along `dir`.
  StartAndDirection ClampStartPointAndDirection(Vector3 end, Vector3 dir) const;
  /// The points of the line of that number, to the first wall and on past each bounce.
  void FillBouncingEndPoints(Vector3 start, Vector3 dir, int bouncingCount, int line);

  /// What the lines read of their attack and their monster on every step, read as the first is placed: the attack's
  /// type, which its telegraph reads once too, and the muzzle that the shells leave from, which a monster's view keeps
  /// for life.
  struct Volley {
    std::string attackType;
    bool isHitScan = false;
    Ref<Transform> muzzle;
  };
  const Volley& VolleyOnce() const;

  std::vector<Vector3> _aimPoints;
  /// Each line's rays, by line and then by bounce: a monster that stands as it winds up casts them from where it did.
  std::vector<RepeatedRaycast> _waysAhead;

 private:
  mutable std::optional<Volley> _volley;
};

/// The same with two bounces, which it also leaves for the shot to follow. Several lines fan out as the shells will.
class LineBouncingAim : public LineAim {
 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
  int ViewsFor(int indicatorsCount) const override { return indicatorsCount; }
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

/// A disc, or a slice of one, about where the attacker's shells start, or the whole disc of a blow where the next
/// shell comes down.
class CircleZoneAim : public AnchoredAim {
 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
};

/// A strip of the attack's length and width, turned as the attacker aims, from where his shells start or from where
/// the next one comes down.
class SquareAim : public AnchoredAim {
 private:
  void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) override;
};

}  // namespace torvane
