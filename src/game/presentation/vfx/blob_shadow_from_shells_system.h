/*
 * Declares the system that lends pooled blob shadows to flying objects: callers queue requests by
 * transform, and a coroutine carries them out.
 */
#pragma once

#include "engine/async/task.h"
#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "game/core/ecs/base_system.h"
#include "game/prelude.h"

namespace torvane {

class BlobShadow;
class GamePool;

/// Keeps a shadow on the floor under each flying shell. Requests are carried out together, once a frame.
class BlobShadowFromShellsSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;

  void AddBlobShadow(const Ref<Transform>& shadowParent, Vector2 scale);
  void RemoveBlobShadow(const Ref<Transform>& shadowParent);
  void CheckGraphicsAndPlayOrStopUpdateShadows();
  void PlayUpdateShadows();
  // Ends the loop alone; the queues and the map stay for the next PlayUpdateShadows.
  void StopUpdateShadows() { _tick.Cancel(); }

 private:
  struct Shadow {
    // `x` is the width, and `y` the length along the flight, which becomes the blob's z scale.
    Vector2 scale;
    Ref<BlobShadow> blob;
  };

  Task<> Tick();
  void AddQueued();
  void RemoveQueued();
  void PlaceShadows();

  Inject<GamePool> _gamePool;
  OrderedMap<Ref<Transform>, Shadow> _currentParentsAndShadowsScale;
  std::vector<std::pair<Ref<Transform>, Vector2>> _newShadows;
  std::vector<Ref<Transform>> _removeShadows;
  Task<> _tick;
};

}  // namespace torvane
