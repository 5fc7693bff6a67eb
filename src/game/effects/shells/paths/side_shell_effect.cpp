#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_system.h"
#include "game/effects/effects_helper.h"
#include "game/effects/shells/paths/sine_wave.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shells_config.h"
#include "game/effects/shells/shooting_params.h"

namespace torvane {

/// Shells that swing out to one side, around whatever hides their target, and cut through every enemy.
class SideShellEffect : public ShellEffect, public virtual ITargetCheckable {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _customShellName, _maxHeight, _minHeight, _step, _ignoreObstacles);
  }

  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override {
    const Vector3 way = (PositionOf(target) - PositionOf(shooter)).WithY(0);
    const Vector3 start = ShootingSpawnElement::GetStartShellPosition(way.Normalized(), PositionOf(shooter));
    return FindBulge(start.WithY(GetDefaultVerticalSpawnOffset()), way.Normalized(), way.Magnitude(), shellSize)
        .has_value();
  }

 protected:
  struct SideShellElement : ShellElement {
    float _currentSLenght = 0;
    Vector3 _startMoveDir;
  };

  Shared<ShellElement> NewShellElement() const override { return New<SideShellElement>(); }
  std::string GetShellName() const override {
    return _customShellName.empty() ? ShellEffect::GetShellName() : _customShellName;
  }

  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = ShellEffect::ReadShellsQuantity(caster, position, direction);
    if (const Ref<Entity> enemy = AimedEnemy())
      config->MaxShellRange = std::min(config->ShellRange, (PositionOf(enemy) - position).WithY(0).Magnitude());
    config->MaxShellRange = std::max(config->MaxShellRange, kShortestArc);
    return config;
  }

  void PrepareShell(ShellElement& shell) override {
    static_cast<SideShellElement&>(shell)._startMoveDir = shell.MoveDirection;
    shell.ShellRangeCounter = CurrentShellConfigParams->ShellRange;
    const ShellRefData* look = _links->PrefabsConfig->ShellRefsConfig->TryGetShellData(shell.ShellViewName);
    _bulge = FindBulge(shell.StartPosition, shell.MoveDirection, shell.MaxShellRange, look ? look->ColliderRadius : 0)
                 .value_or(_minHeight);
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    auto& arc = static_cast<SideShellElement&>(shell);
    arc._currentSLenght += shell.ShellSpeed * EffectSystem::GetTimeStep();
    if (arc._currentSLenght >= shell.MaxShellRange) return ShellEffect::MoveShellStandard(view, shell);
    MoveShellTo(*view, shell,
                ArcPoint(shell.StartPosition, arc._startMoveDir, _bulge, shell.MaxShellRange, arc._currentSLenght));
  }

  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override { HitAndPass(other, view); }
  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (!_ignoreObstacles) DestroyByStatic(view);
  }
  LayerMask GetObstacleLayerMask() const override {
    return _ignoreObstacles ? GetLayerMask() : ShellEffect::GetObstacleLayerMask();
  }

 private:
  static constexpr float kShortestArc = 3;
  static constexpr float kSmallestShell = 0.1f;

  static Vector3 ArcPoint(Vector3 start, Vector3 direction, float bulge, float length, float flown) {
    return start + direction * flown +
           Vector3::Cross(direction, Vector3::Up) * Helpers::ParabolicFunction(bulge, length, flown);
  }

  LayerMask GetLayerMask() const {
    return _ignoreObstacles ? LayerMask::GetMask({"Floor", "Environment", "Wall"})
                            : LayerMask::GetMask({"Floor", "Environment", "Wall", "NavMesh"});
  }

  /// The flattest free arc on a random side, or else on the other. Its sign is its side.
  std::optional<float> FindBulge(Vector3 start, Vector3 direction, float range, float shellSize) const {
    shellSize = std::max(shellSize, kSmallestShell);
    const float length = range - shellSize;
    const LayerMask mask = GetLayerMask();
    const auto isFree = [&](float bulge) {
      for (float flown = 0; flown < length; flown += shellSize) {
        if (Physics::CheckSphere(ArcPoint(start, direction, bulge, length, flown), shellSize, mask)) return false;
      }
      return true;
    };
    const float firstSide = CashedRandomGenerator::RangeFloat(0, 1) < 0.5f ? -1 : 1;
    for (const float side : {firstSide, -firstSide}) {
      for (float bulge = _minHeight; bulge <= _maxHeight; bulge += _step) {
        if (isFree(side * bulge)) return side * bulge;
      }
    }
    return std::nullopt;
  }

  std::string _customShellName;
  float _maxHeight = 5;
  float _minHeight = 3;
  float _step = 0.5f;
  bool _ignoreObstacles = false;
  /// All shells fly the arc that was found for the last.
  float _bulge = 0;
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
