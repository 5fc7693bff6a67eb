#pragma once

#include "engine/base/animation_curve.h"
#include "game/effects/shells/shell_storage_impl.h"
#include "game/prelude.h"

namespace torvane {

class ParametersDataCollection;

/// What the shells of one weaving volley share: the wave, and the side on which the next shell sets off.
class SineWaveShellConfigParams : public ShellConfigParams {
 public:
  /// Reads "SineWavePeriod", "SineWaveRange" and "SineWaveRoute".
  void ReadSineWave(const ParametersDataCollection& parameters);
  /// 0 to follow the curve, 1 to mirror it. Alternating routes change sides at each call.
  float NextSineSide();

  /// Metres of flight for one wave.
  float _sineWavePeriod = 0;
  /// How far the curve's 1 lies from the line, in metres.
  float _sineWaveRange = 0;
  /// 0 and 1 keep a side, 2 draws one, and 3 to 5 alternate, starting on side 1, on side 0, or on either.
  float _sineWaveRoute = 0;
  bool _sideCounter = false;
};

/// One shell's weave about the line on which it set off.
struct SineWave {
  void Start(SineWaveShellConfigParams& config, Vector3 direction);
  /// Moves the shell on by one physics step. The curve is its offset through one wave.
  void Advance(ShellView& view, ShellElement& shell, const AnimationCurve& curve);

  /// Metres flown along the line.
  float _currentSLenght = 0;
  /// Metres into the wave that it is in.
  float _currentPeriod = 0;
  float _sineWavePeriod = 0;
  float _sineWaveRange = 0;
  Vector3 _startMoveDir;
  float _sineSide = 0;
};

/// A shell that weaves along its way.
class SineWaveShellElement : public ShellElement, public SineWave {};

/// A part of a shell engine that weaves the shells that it moves.
class IWeavesShells {
 public:
  virtual ~IWeavesShells() = default;
  /// The wave of a shell that it moves, or null.
  virtual const SineWave* WaveOf(const Ref<ShellElement>& shell) const = 0;
};

/// Puts a shell on a point of its path, facing the way that it came.
void MoveShellTo(ShellView& view, ShellElement& shell, Vector3 point);

}  // namespace torvane
