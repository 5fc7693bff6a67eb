#pragma once

#include "engine/base/animation_curve.h"
#include "engine/tween/tween.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace torvane {

/// How a short message rises, grows and fades. The curves run from 0 to 1.
class FastModalMessageScreenAnimationParams {
 public:
  void Describe(Archive& archive);

  /// Paused, and kept when it completes. Killed, it puts the panel back. A time of 0 or less is the usual one.
  Tween CreateAnimationSequence(const Ref<Text>& messageText, const Ref<Transform>& messagePanel,
                                float animationTime) const;

 private:
  float _animationTime = 0;
  float _localAnimationOffset = 0;
  AnimationCurve _animationMoveCurve;
  AnimationCurve _animationScaleCurve;
  AnimationCurve _animationOpacityCurve;
};

/// A line of text that floats over a shade for a moment: "Not enough gold".
class FastModalMessageScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

  /// Only if the last record allows it.
  void CloseScreen();
  void RunAnimation();

 private:
  void Awake() override;
  void BuildSequence();

  Ref<Text> _messageText;
  Ref<Transform> _messagePanel;
  Ref<Image> _background;
  FastModalMessageScreenAnimationParams _animationParams;
  Color _defaultBgColor{0, 0, 0, 0.3f};
  Tween _animationSequence;
  bool _isCloseScreen = false;
  /// What the sequence was built for.
  float _animationTime = 0;
};

}  // namespace torvane
