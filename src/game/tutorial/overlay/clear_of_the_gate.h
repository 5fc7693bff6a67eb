#pragma once

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class LocalDataBase;
class WideWindowPlacement;

/// Keeps a band that stands across the top of a tall window off the room's way out. Where the room lies so high under
/// the top bar that the band would hide the arrows that rise from the gate, the band stands under the gate instead,
/// over the room's far end, as low as the arrows reach on the screen. It follows the camera as it settles on the room,
/// and takes its place as it shows, before it is drawn there.
class ClearOfTheGate : public Component {
 public:
  void Describe(Archive& archive) override;

 private:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void Place();

  Inject<LocalDataBase> _localDataBase;
  Ref<WideWindowPlacement> _placement;
  /// Between the shine and the band's top, in the canvas's units.
  float _gap = 24;
};

}  // namespace torvane
