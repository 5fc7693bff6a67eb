#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Sits in a cut scene's scene; its timeline calls `InvokeEnd` on the last frame, which ends the playback.
class CutsceneEndInvoker : public Component {
 public:
  void InvokeEnd() { OnInvokeEnd.Raise(); }

  Event<> OnInvokeEnd;
};

}  // namespace torvane
