#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

namespace engine {

/// Springs its object up to full size whenever that appears: when it is activated, and when its canvas is enabled.
class PopIn : public Component {
 protected:
  void OnEnable() override {
    _canvas = GetComponentInParent<Canvas>();
    if (_canvas) _canvas->Shown.Subscribe(this, &PopIn::Play);
    Play();
  }

  void OnDisable() override {
    if (_canvas) _canvas->Shown.UnsubscribeAll(this);
    _tween.Kill(true);
  }

 private:
  static constexpr float kStartScale = 0.8f;
  static constexpr float kSeconds = 0.22f;

  void Play() {
    _tween.Kill();
    GetTransform()->SetLocalScale(Vector3::One * kStartScale);
    _tween = Tweens::Scale(GetTransform(), 1, kSeconds).SetEase(Ease::OutBack).SetUnscaled();
  }

  Ref<Canvas> _canvas;
  Tween _tween;
};

TORVANE_TYPE(PopIn);

}  // namespace engine
