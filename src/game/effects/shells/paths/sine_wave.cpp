/*
 * Swings a shell sideways off its straight line by a curve. ReadSineWave fills the config that a
 * volley shares, Start copies the wave from it and takes one side for its shell, and Advance then
 * places the shell anew at each call, so Start must come first.
 */
#include "game/effects/shells/paths/sine_wave.h"

#include "engine/scene/transform.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

namespace {

enum class Route { Left, Right, Random, AlternateFromRight, AlternateFromLeft, AlternateFromRandom };

bool FlipCoin() { return CashedRandomGenerator::RangeInt(0, 1) == 0; }

}  // namespace

void MoveShellTo(ShellView& view, ShellElement& shell, Vector3 point) {
  // Taken before the move, as it needs the place that the shell is leaving.
  shell.MoveDirection = (point - view.Position()).Normalized();
  view.GetTransform()->SetPositionAndRotation(point, Quaternion::LookRotation(shell.MoveDirection));
}

void SineWaveShellConfigParams::ReadSineWave(const ParametersDataCollection& parameters) {
  _sineWavePeriod = parameters.FloatOr(CharacteristicsNames::SineWavePeriod);
  _sineWaveRange = parameters.FloatOr(CharacteristicsNames::SineWaveRange);
  _sineWaveRoute = parameters.FloatOr(CharacteristicsNames::SineWaveRoute);
  // Only route 5 may begin with the counter set; reading the wave again clears it for the others.
  _sideCounter = static_cast<Route>(ToInt(_sineWaveRoute)) == Route::AlternateFromRandom && FlipCoin();
}

float SineWaveShellConfigParams::NextSineSide() {
  switch (static_cast<Route>(ToInt(_sineWaveRoute))) {
    case Route::Left:
      return 0;
    case Route::Right:
      return 1;
    case Route::Random:
      return FlipCoin() ? 0 : 1;
    case Route::AlternateFromRight:
    case Route::AlternateFromRandom:
      // The old value decides and the flipped one is kept: from false this gives 1, 0, 1.
      return std::exchange(_sideCounter, !_sideCounter) ? 0 : 1;
    case Route::AlternateFromLeft:
      return std::exchange(_sideCounter, !_sideCounter) ? 1 : 0;
  }
  return 0;
}

void SineWave::Start(SineWaveShellConfigParams& config, Vector3 direction) {
  _startMoveDir = direction.WithY(0);
  _sineWavePeriod = config._sineWavePeriod;
  _sineWaveRange = config._sineWaveRange;
  _sineSide = config.NextSineSide();
}

void SineWave::Advance(ShellView& view, ShellElement& shell, const AnimationCurve& curve) {
  const float step = shell.ShellSpeed * EffectSystem::GetTimeStep();
  _currentSLenght += step;
  // Wraps the distance into one wave: with a period of 4, 3.5 plus a step of 1 leaves 0.5, a phase
  // of 0.125. With a period of 0 there is nothing to divide by, and the phase stays 0.
  if (_sineWavePeriod != 0) _currentPeriod = std::fmod(_currentPeriod + step, _sineWavePeriod);
  const float phase = _sineWavePeriod == 0 ? 0 : _currentPeriod / _sineWavePeriod;
  const float offset = curve.Evaluate(phase) * _sineWaveRange * (_sineSide != 0 ? -1.f : 1.f);
  // Built from the start and the first direction, since MoveShellTo turns MoveDirection along the
  // weave.
  MoveShellTo(
      view, shell,
      shell.StartPosition + _startMoveDir * _currentSLenght + Vector3::Cross(_startMoveDir, Vector3::Up) * offset);
}

}  // namespace torvane
