#pragma once

#include <vector>

#include "engine/base/maths.h"
#include "engine/base/ref.h"
#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace torvane {

class UnitCharacteristics;

/// Knocks characters back. A push starts a frame after it is asked for, and is spread over two frames.
class RepulsionManager : public Object, public virtual ITickable {
 public:
  static constexpr float RepulsionDelayTimeCoef = 0.5f;

  /// How long a monster is stunned by a push of this length.
  static float GetRepulsionTime(float range) { return range * RepulsionDelayTimeCoef; }
  static bool IsPushable(const Ref<UnitCharacteristics>& characteristics);

  void PushNavMeshAgent(Ref<NavMeshAgent> agent, const Vector3& normalizedDirection, float range);
  void Tick() override;

 private:
  /// A push under way: the walker, its way, and the frames and distance of each that are left.
  struct RepulshionData {
    Ref<NavMeshAgent> Agent;
    Vector3 NormalizedDirection;
    int FrameCount = 0;
    /// The distance of each frame.
    float Range = 0;
  };

  std::vector<RepulshionData> _newRepulsions;
  std::vector<RepulshionData> _currentRepulsions;
  /// What the next frame pushes, built in each tick. The three lists keep their room, so that a push in every frame
  /// allocates nothing.
  std::vector<RepulshionData> _nextRepulsions;
};

}  // namespace torvane
