#pragma once

#include "engine/base/animation_curve.h"
#include "game/effects/shells/shell_storage_impl.h"
#include "game/effects/shells/shell_view.h"
#include "game/prelude.h"

namespace torvane {

class ParametersDataCollection;

/// One shell's way along a line, and how it weaves about that.
struct SineWavePath {
  /// Moves the shell on by one physics step. The curve is its offset through one wave.
  void Advance(ShellView& view, ShellElement& shell, const AnimationCurve& curve);

  Vector3 StartMoveDir;
  float Period = 0;
  /// Negative for a shell that starts to the other side.
  float Range = 0;
  float Flown = 0;
};

/// Deals the shells of one volley their paths, by "SineWavePeriod", "SineWaveRange" and "SineWaveRoute".
class SineWaveVolley {
 public:
  SineWavePath NextPath(const ParametersDataCollection& parameters, Vector3 direction);

 private:
  std::optional<bool> _sideCounter;
};

/// Puts a shell on a point of its path, facing the way that it came.
void MoveShellTo(ShellView& view, ShellElement& shell, Vector3 point);

}  // namespace torvane
