#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"

namespace engine {

std::optional<Rect> ShownScreenRect(const SceneMember& root) {
  if (!root.GetSceneObject()->ActiveInHierarchy()) return std::nullopt;
  std::optional<Rect> shown;
  for (const Ref<Graphic>& part : root.GetComponentsInChildren<Graphic>()) {
    if (!part->Enabled()) continue;
    const Rect box = RectTransform::Of(*part)->ScreenRect();
    shown = shown ? Rect::MinMax(Vector2::Min(shown->Min(), box.Min()), Vector2::Max(shown->Max(), box.Max())) : box;
  }
  return shown;
}

}  // namespace engine
