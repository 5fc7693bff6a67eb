#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/behaviours/shell_creation_decorators.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_components.h"
#include "game/effects/effect_launcher.h"
#include "game/effects/effect_system.h"
#include "game/effects/effects_helper.h"
#include "game/effects/shells/paths/sine_wave.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"

namespace torvane {

/// Shells that weave from side to side.
class SineWaveAttShellEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _sineCurve);
  }

  using ShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShellEffect::InitEffect(caster, entityManager);
    _volley = {};
  }

 protected:
  struct SineWaveShellElement : ShellElement {
    SineWavePath path;
  };

  Shared<ShellElement> NewShellElement() const override { return New<SineWaveShellElement>(); }
  void PrepareShell(ShellElement& shell) override {
    static_cast<SineWaveShellElement&>(shell).path = _volley.NextPath(*_parametersDataCollection, shell.MoveDirection);
  }
  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    static_cast<SineWaveShellElement&>(shell).path.Advance(*view, shell, _sineCurve);
  }

 private:
  AnimationCurve _sineCurve;
  SineWaveVolley _volley;
};

/// Shells that go from "ShellStartSpeed" to "ShellEndSpeed" over "ShellSpeedChange" seconds, after "ShellSpeedDelay".
class SpeedChangingShellAttShellEffect : public ShellEffect {
 protected:
  struct SpeedChangingShellElement : ShellElement {
    float startSpeed = 0;
    float endSpeed = 0;
    float duration = 0;
    /// Negative during the delay.
    float elapsed = 0;
  };

  Shared<ShellElement> NewShellElement() const override { return New<SpeedChangingShellElement>(); }

  void PrepareShell(ShellElement& shell) override {
    auto& change = static_cast<SpeedChangingShellElement&>(shell);
    shell.ShellSpeed = change.startSpeed = Parameter("ShellStartSpeed");
    change.endSpeed = Parameter("ShellEndSpeed");
    change.duration = Parameter("ShellSpeedChange");
    change.elapsed = -Parameter("ShellSpeedDelay");
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    ShellEffect::MoveShellStandard(view, shell);
    auto& change = static_cast<SpeedChangingShellElement&>(shell);
    if (change.elapsed >= 0) {
      const float progress = change.elapsed < change.duration ? change.elapsed / change.duration : 1;
      shell.ShellSpeed = std::lerp(change.startSpeed, change.endSpeed, progress);
    }
    change.elapsed += EffectSystem::GetTimeStep();
  }
};

/// A fan about the fixed bearing "TargetDegrees", wherever the caster faces.
class FixedHaoticShellEffect : public ShellEffect {
 public:
  using ShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShellEffect::InitEffect(caster, entityManager);
    _shellCounter = 0;
  }

 protected:
  void CreateShells(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    if (_shellCounter == 0 && SpecialShootingParams && !SpecialShootingParams->ShootingSpawns.empty()) {
      for (ShootingSpawnElement& spawn : SpecialShootingParams->ShootingSpawns.front()->ShootingSpawnElements)
        spawn.Position = ShellOriginOf(caster);
    }
    ShellEffect::CreateShells(caster, entityManager);
  }

  void PrepareShell(ShellElement& shell) override {
    shell.MoveDirection = FixedHaoticShellConfigDecorator::CalculateDirection(*_parametersDataCollection,
                                                                              shell.MoveDirection, _shellCounter++);
  }

 private:
  int _shellCounter = 0;
};

/// A shell that follows the corners of its caster's telegraph, whatever is in its way.
class TargetBounceShellEffect : public ShellEffect {
 protected:
  struct TargetBounceShellElement : ShellElement {
    /// Empty for a shell that flies straight.
    std::vector<Vector3> Positions;
    size_t next = 0;
  };

  Shared<ShellElement> NewShellElement() const override { return New<TargetBounceShellElement>(); }

  void PrepareShell(ShellElement& shell) override {
    const auto telegraph = _casterEntity->GetComponent<BeforeAttackStateDataComponent>();
    if (!telegraph || telegraph->TargetBouncingShotData.Positions.empty()) return;
    auto& route = static_cast<TargetBounceShellElement&>(shell);
    route.Positions = telegraph->TargetBouncingShotData.Positions;
    route.Positions.front() = shell.StartPosition;
    shell.ShellRangeCounter = kEndlessRange;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    auto& route = static_cast<TargetBounceShellElement&>(shell);
    if (route.Positions.empty()) return ShellEffect::MoveShellStandard(view, shell);
    if (route.next == route.Positions.size()) return ShellEffect::RangeOut(view, shell);

    const Vector3 corner = route.Positions[route.next];
    const Vector3 way = (corner - view->Position()).WithY(0);
    if (way.Magnitude() <= shell.ShellSpeed * EffectSystem::GetTimeStep()) {
      view->GetTransform()->SetPosition(corner.WithY(GetDefaultVerticalSpawnOffset()));
      ++route.next;
      return;
    }
    Steer(view, shell, way.Normalized());
    ShellEffect::MoveShellStandard(view, shell);
  }

  void DestroyByStatic(const Ref<ShellView>& view) override {}

 private:
  static constexpr float kEndlessRange = 999;
};

TORVANE_TYPE(SineWaveAttShellEffect);
TORVANE_TYPE(SpeedChangingShellAttShellEffect);
TORVANE_TYPE(FixedHaoticShellEffect);
TORVANE_TYPE(TargetBounceShellEffect);

}  // namespace torvane
