/*
 * Moves shells along paths or at speeds of their own: weaving, changing speed, fanning out about a
 * fixed bearing, or following corners. The first two read their numbers into an extended config in
 * ReadShellsQuantity, AddShell passes them on to an extended shell, and MoveShellStandard advances
 * that shell's state at each step. The other two set up a shell in PrepareShell. The casts in the
 * moves rely on NewShellElement making the matching type, so the two must be changed together.
 */
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/behaviours/shell_creation_decorators.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/paths/sine_wave.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

/// Shells that weave from side to side.
class SineWaveAttShellEffect : public ShellEffect {
 public:
  using SineWaveShellConfigParams = torvane::SineWaveShellConfigParams;
  using SineWaveShellElement = torvane::SineWaveShellElement;

  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _sineCurve);
  }

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<SineWaveShellElement>(); }
  Shared<ShellConfigParams> NewShellConfigParams() const override { return New<SineWaveShellConfigParams>(); }

  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = ShellEffect::ReadShellsQuantity(caster, position, direction);
    config.Cast<SineWaveShellConfigParams>()->ReadSineWave(*_parametersDataCollection);
    return config;
  }

  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override {
    const Shared<ShellElement> shell = ShellEffect::AddShell(caster, position, direction, config, bulletData);
    const auto weaving = shell.As<SineWaveShellElement>();
    const auto wave = dynamic_cast<SineWaveShellConfigParams*>(&config);
    // A config of another type starts no weave.
    if (weaving && wave) weaving->Start(*wave, direction);
    return shell;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    // The base move is not called here, so the step is left wholly to Advance.
    static_cast<SineWaveShellElement&>(shell).Advance(*view, shell, _sineCurve);
  }

 private:
  AnimationCurve _sineCurve;
};

/// Shells that go from "ShellStartSpeed" to "ShellEndSpeed" over "ShellSpeedChange" seconds, after "ShellSpeedDelay".
class SpeedChangingShellAttShellEffect : public ShellEffect {
 public:
  /// A volley's two speeds and the timing of the change, read as it is fired.
  class SpeedChangingShellConfigParams : public ShellConfigParams {
   public:
    float _shellStartSpeed = 0;
    float _shellEndSpeed = 0;
    /// Seconds from the one speed to the other.
    float _shellSpeedChange = 0;
    /// Seconds at the start speed.
    float _shellSpeedDelay = 0;
  };

  /// A shell in flight, with its two speeds and how far its change has come.
  class SpeedChangingShellElement : public ShellElement {
   public:
    float _shellStartSpeed = 0;
    float _shellEndSpeed = 0;
    float _shellSpeedChange = 0;
    float _shellSpeedDelay = 0;
    /// Seconds left of the change.
    float _shellSpeedChangeTimer = 0;
  };

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<SpeedChangingShellElement>(); }
  Shared<ShellConfigParams> NewShellConfigParams() const override { return New<SpeedChangingShellConfigParams>(); }

  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = ShellEffect::ReadShellsQuantity(caster, position, direction);
    SpeedChangingShellConfigParams& change = *config.Cast<SpeedChangingShellConfigParams>();
    // A pace that is not given is the volley's own: a shell at 0 would hang where it is for ever.
    const auto speed = [&](const char* key) { return Parameter(key) > 0 ? Parameter(key) : config->ShellSpeed; };
    change._shellStartSpeed = speed(CharacteristicsNames::ShellStartSpeed);
    // With neither speed given both ends are ShellSpeed, and the change has no effect.
    change._shellEndSpeed = speed(CharacteristicsNames::ShellEndSpeed);
    change._shellSpeedChange = Parameter(CharacteristicsNames::ShellSpeedChange);
    change._shellSpeedDelay = Parameter(CharacteristicsNames::ShellSpeedDelay);
    return config;
  }

  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override {
    const Shared<ShellElement> shell = ShellEffect::AddShell(caster, position, direction, config, bulletData);
    const auto changing = shell.As<SpeedChangingShellElement>();
    const auto change = dynamic_cast<const SpeedChangingShellConfigParams*>(&config);
    if (!changing || !change) return shell;
    changing->_shellStartSpeed = change->_shellStartSpeed;
    changing->_shellEndSpeed = change->_shellEndSpeed;
    // The timer starts full and runs down, while the length stays as its divisor.
    changing->_shellSpeedChange = changing->_shellSpeedChangeTimer = change->_shellSpeedChange;
    changing->_shellSpeedDelay = change->_shellSpeedDelay;
    // Overwrites the speed that the base gave, so that the first step already goes at the start
    // speed.
    changing->ShellSpeed = change->_shellStartSpeed;
    return shell;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    // The shell moves first, so a speed worked out below counts from the next step on.
    ShellEffect::MoveShellStandard(view, shell);
    auto& change = static_cast<SpeedChangingShellElement&>(shell);
    const float step = EffectSystem::GetTimeStep();
    // The delay has to run out before the timer starts; the step that uses up its last bit still
    // leaves the speed alone.
    if (change._shellSpeedDelay > 0) {
      change._shellSpeedDelay -= step;
      return;
    }
    // A change of no time at all is a jump to the end speed.
    const float left =
        change._shellSpeedChange > 0 ? Clamp01(change._shellSpeedChangeTimer / change._shellSpeedChange) : 0;
    // Going from 4 to 10 over 2 seconds with 0.5 seconds to go, left is 0.25 and the speed is 4 +
    // 6 * 0.75 = 8.5.
    shell.ShellSpeed = change._shellStartSpeed + (change._shellEndSpeed - change._shellStartSpeed) * (1 - left);
    // It may run below 0, where Clamp01 keeps the shell at the end speed.
    change._shellSpeedChangeTimer -= step;
  }
};

/// A fan about the fixed bearing "TargetDegrees", wherever the caster faces.
class FixedHaoticShellEffect : public ShellEffect {
 public:
  using ShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShellEffect::InitEffect(caster, entityManager);
    // The numbering of the fan starts again here, and runs on across calls of CreateShells until
    // then.
    _shellCounter = 0;
  }

 protected:
  void CreateShells(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    // Before the first shell is prepared, the spawn points are moved to where the caster now is;
    // later calls leave them there.
    if (_shellCounter == 0 && SpecialShootingParams && !SpecialShootingParams->ShootingSpawns.empty()) {
      for (ShootingSpawnElement& spawn : SpecialShootingParams->ShootingSpawns.front()->ShootingSpawnElements)
        spawn.Position = ShellOriginOf(caster);
    }
    ShellEffect::CreateShells(caster, entityManager);
  }

  void PrepareShell(ShellElement& shell) override {
    // World forward goes in and not the caster's facing, and the count, raised after use, numbers
    // the shells 0, 1, 2 for their places in the fan.
    shell.MoveDirection = FixedHaoticShellConfigDecorator::CalculateDirection(*_parametersDataCollection,
                                                                              Vector3::Forward, _shellCounter++);
  }

 private:
  int _shellCounter = 0;
};

/// A shell that follows the corners of its caster's telegraph, whatever is in its way.
class TargetBounceShellEffect : public ShellEffect {
 protected:
  /// A shell in flight, with the corners that it follows.
  struct TargetBounceShellElement : ShellElement {
    // Where the last step left it; the way to the next corner is measured from here.
    Vector3 LastPosition;
    /// The corners still ahead of it, the next first.
    std::vector<Vector3> Positions;
    /// A shell without a telegraph to follow flies straight.
    bool _hasWaypoints = false;
  };

  Shared<ShellElement> NewShellElement() const override { return New<TargetBounceShellElement>(); }

  void PrepareShell(ShellElement& shell) override {
    const auto telegraph = _casterEntity->GetComponent<BeforeAttackStateDataComponent>();
    if (!telegraph || telegraph->TargetBouncingShotData.Positions.empty()) return;
    auto& route = static_cast<TargetBounceShellElement&>(shell);
    route.Positions = telegraph->TargetBouncingShotData.Positions;
    // The first corner becomes the real start, so the route begins where the shell is: the first
    // step finds it already reached and drops it, and the second heads for the next corner.
    route.Positions.front() = shell.StartPosition;
    route.LastPosition = shell.StartPosition;
    route._hasWaypoints = true;
    // The corners end this flight, not the range, so the counter is set out of the way.
    shell.ShellRangeCounter = kEndlessRange;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    auto& route = static_cast<TargetBounceShellElement&>(shell);
    if (!route._hasWaypoints) return ShellEffect::MoveShellStandard(view, shell);
    // The qualified call is needed, as this class's own DestroyByStatic does nothing and the shell
    // would stay.
    if (route.Positions.empty()) return ShellEffect::DestroyByStatic(view);

    const Vector3 corner = route.Positions.front();
    // Height is left out, so that corners at another level do not tilt the flight.
    const Vector3 way = (corner - route.LastPosition).WithY(0);
    const float step = shell.ShellSpeed * EffectSystem::GetTimeStep();
    // A step of 0.4 with 0.3 to go ends on the corner and gives up the other 0.1. The second test
    // keeps a way of almost no length from being normalised when the speed is 0.
    if (way.Magnitude() <= std::abs(step) || way.Magnitude() < kArrived) {
      view->GetTransform()->SetPosition(corner.WithY(GetDefaultVerticalSpawnOffset()));
      route.Positions.erase(route.Positions.begin());
    } else {
      Steer(view, shell, way.Normalized());
      view->GetTransform()->Translate(shell.MoveDirection * step, Space::World);
    }
    route.LastPosition = view->Position();
  }

  // A shell on a route is ended by its last corner, not by a wall.
  void DestroyByStatic(const Ref<ShellView>& view) override {}

 private:
  static constexpr float kEndlessRange = 999;
  static constexpr float kArrived = 0.001f;
};

TORVANE_TYPE(SineWaveAttShellEffect);
TORVANE_TYPE(SpeedChangingShellAttShellEffect);
TORVANE_TYPE(FixedHaoticShellEffect);
TORVANE_TYPE(TargetBounceShellEffect);

}  // namespace torvane
