#include "game/effects/shells/paths/sine_wave.h"

#include "engine/scene/transform.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/effect_system.h"

namespace torvane {

namespace {

enum class Route { Left, Right, Random, AlternateFromRight, AlternateFromLeft, AlternateFromRandom };

bool FlipCoin() { return CashedRandomGenerator::RangeInt(0, 1) == 0; }

}  // namespace

void MoveShellTo(ShellView& view, ShellElement& shell, Vector3 point) {
  shell.MoveDirection = (point - view.Position()).Normalized();
  view.GetTransform()->SetPositionAndRotation(point, Quaternion::LookRotation(shell.MoveDirection));
}

void SineWavePath::Advance(ShellView& view, ShellElement& shell, const AnimationCurve& curve) {
  Flown += shell.ShellSpeed * EffectSystem::GetTimeStep();
  const float phase = Period == 0 ? 0 : std::fmod(Flown, Period) / Period;
  const Vector3 offset = Vector3::Cross(StartMoveDir, Vector3::Up) * (curve.Evaluate(phase) * Range);
  MoveShellTo(view, shell, shell.StartPosition + StartMoveDir * Flown + offset);
}

SineWavePath SineWaveVolley::NextPath(const ParametersDataCollection& parameters, Vector3 direction) {
  const auto route = static_cast<Route>(static_cast<int>(parameters.FloatOr("SineWaveRoute")));
  if (!_sideCounter) _sideCounter = route == Route::AlternateFromRandom && FlipCoin();
  const bool counter = std::exchange(*_sideCounter, !*_sideCounter);

  bool mirrored = route == Route::Right;
  if (route == Route::Random) mirrored = FlipCoin();
  if (route == Route::AlternateFromRight || route == Route::AlternateFromRandom) mirrored = !counter;
  if (route == Route::AlternateFromLeft) mirrored = counter;
  return {direction.WithY(0), parameters.FloatOr("SineWavePeriod"),
          parameters.FloatOr("SineWaveRange") * (mirrored ? -1.f : 1.f)};
}

}  // namespace torvane
