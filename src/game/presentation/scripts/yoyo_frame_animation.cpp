/*
 * Builds one endless tween at Awake that steps through the sprites, placing the image by each
 * frame's own offset. The tween runs on unscaled time and reverses at each end.
 */
#include "engine/base/checked.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/tutorial/overlay/tutorial_pointers.h"

namespace torvane {

/// Plays an image's frames back and forth, also in a pause. Its last frame is a pointing hand's tap.
class YoyoFrameAnimation : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _sprites, _offset, _frameDuration);
  }

  void ShowFrame(int frameId) {
    const Vector2 place = At(_offset, frameId);
    _img->SetSprite(At(_sprites, frameId));
    GetTransform()->SetLocalPosition({place.x, place.y, 0});
    // The highlighter is optional, and is told to animate only when the final sprite shows.
    if (frameId == Count(_sprites) - 1 && _highlighter) _highlighter->Animate();
  }

 private:
  void Awake() override {
    _img = GetComponent<Image>();
    _highlighter = GetComponentInParent<HighlightPointedElement>();
    const Tween frames = Tweens::Sequence(this);
    // The index is captured by value because the callbacks run after the loop has ended. With
    // three sprites and 0.1 seconds each, the first pass shows them at 0, 0.1 and 0.2 and ends at
    // 0.3.
    for (int i = 0; i < Count(_sprites); ++i)
      frames.AppendCallback({this, [this, i] { ShowFrame(i); }}).AppendInterval(_frameDuration);
    frames.SetUnscaled().SetLoops(Tween::kForever, LoopType::Yoyo);
  }

  std::vector<Shared<Sprite>> _sprites;
  /// One for each sprite.
  std::vector<Vector2> _offset;
  float _frameDuration = 0.1f;
  Ref<Image> _img;
  Ref<HighlightPointedElement> _highlighter;
};
TORVANE_TYPE(YoyoFrameAnimation);

}  // namespace torvane
