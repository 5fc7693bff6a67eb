#include "engine/async/time.h"
#include "engine/base/maths/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_rect.h"

namespace engine {

/// Tells that a list goes on below its view: its canvas group fades in while more of the list than `_least` lies
/// below, and out once the list is scrolled to its end, or where all of it shows. A row cut by the view's edge with
/// nothing more to say reads as the last one. It watches `_scroll`, or else the nearest scroll view it lies in, in
/// unscaled time, as the view scrolls.
class ScrollHint : public UiComponent {
 public:
  void Describe(Archive& archive) override {
    UiComponent::Describe(archive);
    TORVANE_OPTIONAL_FIELDS(archive, _scroll, _least, _fadeTime);
  }

 protected:
  void Start() override {
    if (!_scroll) _scroll = GetSceneObject()->GetComponentInParent<ScrollRect>();
  }

  void LateUpdate() override {
    const Ref<CanvasGroup> group = GetComponent<CanvasGroup>();
    if (!group || !_scroll) return;
    const float wanted = _scroll->HiddenBelow() > _least ? 1.0f : 0.0f;
    const float step = _fadeTime > 0 ? Time::UnscaledDeltaTime() / _fadeTime : 1.0f;
    group->alpha = MoveTowards(group->alpha, wanted, step);
  }

 private:
  Ref<ScrollRect> _scroll;
  /// In the list's units: a list that a finger has all but scrolled to its end says nothing more.
  float _least = 8;
  float _fadeTime = 0.2f;
};

TORVANE_TYPE(ScrollHint);

}  // namespace engine
