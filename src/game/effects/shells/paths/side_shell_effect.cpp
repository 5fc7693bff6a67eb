#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/paths/sine_wave.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shells_config.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

/// Shells that swing out to one side, around whatever hides their target, and cut through every enemy.
class SideShellEffect : public ShellEffect, public virtual ITargetCheckable {
 public:
  /// Which side of its line the arc bulges to, -1 or 1, and by how much at its middle.
  struct Trajectory {
    int Side = 1;
    float Deflection = 0;
  };

  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _maxHeight, _minHeight, _step, _ignoreObstacles);
    TORVANE_KEYS(archive, "shell", _customShellName);
    // The bulges are tried from the smallest up by this step: one that does not grow them never ends the search.
    if (archive.IsReading() && !(_step > 0)) archive.Fail("step: the arcs tried grow by it, so it must be above 0");
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    ShellEffect::OnCreateInFactory(links);
    _shellsConfig = links->PrefabsConfig->ShellRefsConfig;
  }

  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override {
    const Vector3 way = (PositionOf(target) - PositionOf(shooter)).WithY(0);
    const Vector3 start = ShootingSpawnElement::GetStartShellPosition(way.Normalized(), PositionOf(shooter));
    return ChooseTrajectory(start.WithY(GetDefaultVerticalSpawnOffset()), way.Normalized(), way.Magnitude(), shellSize)
        .has_value();
  }

 protected:
  /// A shell on its arc, with how far along the arc it has flown and the way that it set off.
  struct SideShellElement : ShellElement {
    float _currentSLenght = 0;
    Vector3 _startMoveDir;
  };

  Shared<ShellElement> NewShellElement() const override { return New<SideShellElement>(); }
  std::string GetShellName() const override {
    return _customShellName.empty() ? ShellEffect::GetShellName() : _customShellName;
  }

  /// The arc reaches the aimed enemy, if he is nearer than the full range, and is never shorter than 3 m.
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = ShellEffect::ReadShellsQuantity(caster, position, direction);
    _configMaxShellRange = config->ShellRange;
    if (const Ref<Entity> enemy = AimedEnemy())
      config->MaxShellRange = std::min(config->ShellRange, (PositionOf(enemy) - position).WithY(0).Magnitude());
    config->MaxShellRange = std::max(config->MaxShellRange, kShortestArc);
    return config;
  }

  /// Once it has flown the arc, it goes on straight for what is left of the full range.
  void PrepareShell(ShellElement& shell) override {
    static_cast<SideShellElement&>(shell)._startMoveDir = shell.MoveDirection;
    shell.ShellRangeCounter = _configMaxShellRange;
    _trajectory = ChooseTrajectory(shell.StartPosition, shell.MoveDirection, shell.MaxShellRange,
                                   GetShellSize(shell.ShellViewName));
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    auto& arc = static_cast<SideShellElement&>(shell);
    if (!_trajectory) {
      _trajectory = ChooseTrajectory(shell.StartPosition, arc._startMoveDir, shell.MaxShellRange,
                                     GetShellSize(shell.ShellViewName))
                        .value_or(Trajectory{1, _minHeight});
    }
    arc._currentSLenght += shell.ShellSpeed * EffectSystem::GetTimeStep();
    if (arc._currentSLenght >= shell.MaxShellRange) return ShellEffect::MoveShellStandard(view, shell);
    MoveShellTo(*view, shell,
                ArcPoint(shell.StartPosition, arc._startMoveDir,
                         static_cast<float>(_trajectory->Side) * _trajectory->Deflection, shell.MaxShellRange,
                         arc._currentSLenght));
  }

  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override { HitAndPass(other, view); }
  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (!_ignoreObstacles) DestroyByStatic(view);
  }
  LayerMask GetObstacleLayerMask() const override {
    return _ignoreObstacles ? GetLayerMask() : ShellEffect::GetObstacleLayerMask();
  }

  /// The flattest free arc on one side, or none.
  std::optional<Trajectory> GetTrajectory(Vector3 start, Vector3 direction, float range, float shellSize,
                                          int side) const {
    const float length = range - shellSize;
    const LayerMask mask = GetLayerMask();
    const auto isFree = [&](float bulge) {
      for (float flown = 0; flown < length; flown += shellSize) {
        if (Physics::CheckSphere(ArcPoint(start, direction, bulge, length, flown), shellSize, mask)) return false;
      }
      return true;
    };
    for (float bulge = _minHeight; bulge <= _maxHeight; bulge += _step) {
      if (length <= 0) return Trajectory{side, _minHeight};
      if (isFree(static_cast<float>(side) * bulge)) return Trajectory{side, bulge};
    }
    return std::nullopt;
  }

  /// Its collider's radius, from the catalogue of shells.
  float GetShellSize(std::string_view shellName) const {
    const ShellRefData* look = _shellsConfig ? _shellsConfig->TryGetShellData(shellName) : nullptr;
    return look ? SizeOrSmallest(look->ColliderRadius) : kSmallestShell;
  }

 private:
  static constexpr float kShortestArc = GameConstants::MinSideShellRange;
  static constexpr float kSmallestShell = GameConstants::MinShellSize;

  static float SizeOrSmallest(float shellSize) { return std::abs(shellSize) < kNoSize ? kSmallestShell : shellSize; }

  static Vector3 ArcPoint(Vector3 start, Vector3 direction, float bulge, float length, float flown) {
    return start + direction * flown +
           Vector3::Cross(direction, Vector3::Up) * Helpers::ParabolicFunction(bulge, length, flown);
  }

  LayerMask GetLayerMask() const {
    return _ignoreObstacles ? LayerMask::GetMask({"Floor", "Environment", "Wall"})
                            : LayerMask::GetMask({"Floor", "Environment", "Wall", "NavMesh"});
  }

  /// On a side drawn at random, or else on the other.
  std::optional<Trajectory> ChooseTrajectory(Vector3 start, Vector3 direction, float range, float shellSize) const {
    shellSize = SizeOrSmallest(shellSize);
    const int firstSide = CashedRandomGenerator::RangeFloat(0, 1) < 0.5f ? -1 : 1;
    if (auto found = GetTrajectory(start, direction, range, shellSize, firstSide)) return found;
    return GetTrajectory(start, direction, range, shellSize, -firstSide);
  }

  static constexpr float kNoSize = 0.0001f;

  std::string _customShellName;
  float _maxHeight = 5;
  float _minHeight = 3;
  float _step = 0.5f;
  bool _ignoreObstacles = false;
  /// The volley's full range; the arc may be shorter.
  float _configMaxShellRange = 0;
  /// All shells fly the arc that was found for the last.
  std::optional<Trajectory> _trajectory;
  Shared<ShellsConfig> _shellsConfig;
};

/// A side shell that no obstacle stops.
class GhostSideShellEffect : public SideShellEffect {
 public:
  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override {
    return TargetSearcher::IsTargetInRange(shooter, target, shellSize, maxShellRange);
  }

 protected:
  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override {}
  void CheckNewShellForWallCollision(const Ref<ShellView>& view, const Ray& ray, Vector3 rayDirection,
                                     ShellElement& shell) override {}
};

TORVANE_TYPE(SideShellEffect);
TORVANE_TYPE(GhostSideShellEffect);

}  // namespace torvane
