#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class GameSceneReferences;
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

  /// The battle scene's, found once it is loaded: the stick's screen that holds the band is made before it.
  Ref<GameSceneReferences> _gameSceneReferences;
  Ref<WideWindowPlacement> _placement;
  /// Where the arrows rise, from the gate's trigger: its shine on the ground in front of the doorway.
  Vector3 _shine{0, -1.9f, -1.4f};
  /// From the shine, how far on the arrows rise, in metres, before the first half of their way is out of sight.
  float _arrowsHalfWay = 1.75f;
  /// How far nearer than the shine the arrows reach as they rise, in metres: half a chevron's length, as it is born.
  float _arrowsReachBack = 1.3f;
  /// Between the shine and the band's top, in the canvas's units.
  float _gap = 24;
};

}  // namespace torvane
