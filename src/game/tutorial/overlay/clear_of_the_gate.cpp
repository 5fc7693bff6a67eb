#include "game/tutorial/overlay/clear_of_the_gate.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/serial/archive.h"
#include "engine/ui/rect_transform.h"
#include "game/data/local_data_base.h"
#include "game/presentation/environment/environment_gates.h"
#include "game/ui/widgets/layout/wide_window_placement.h"

namespace torvane {

void ClearOfTheGate::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _gap);
}

void ClearOfTheGate::Awake() { _placement = GetComponent<WideWindowPlacement>(); }

void ClearOfTheGate::OnEnable() { Place(); }

void ClearOfTheGate::LateUpdate() { Place(); }

void ClearOfTheGate::Place() {
  if (_placement && !_placement->PlacedTall()) return;
  const Ref<RectTransform> band = GetTransform().As<RectTransform>();
  const Ref<RectTransform> parent = band ? band->Parent().As<RectTransform>() : nullptr;
  const Ref<Camera> camera = Camera::Main();
  const std::optional<Bounds> arrows = GateArrowsBounds(_localDataBase->EnvironmentSceneLinks);
  if (!parent || !camera || !arrows || parent->GetRect().height <= 0) return;

  // The band hangs from the top of its parent: its own place there, and the screen's pixels to a unit of the canvas.
  const Rect screen = parent->ScreenRect();
  const float scale = screen.height / parent->GetRect().height;
  const Vector2 tall = _placement ? _placement->TallPosition() : band->AnchoredPosition();
  const float height = band->SizeDelta().y;
  const float above = (1 - band->Pivot().y) * height;
  const float parentTop = screen.y + screen.height;
  const float bottom = parentTop + (tall.y + above - height) * scale;

  // Down the middle of the arrows, on the ground: how far on they show, and where they are born, nearest.
  const Vector3 middle{arrows->center.x, arrows->Min().y, 0};
  const float halfWay = camera->WorldToScreenPoint(middle.WithZ(arrows->Max().z)).y;
  float y = tall.y;
  if (bottom < halfWay) {
    const float nearest = camera->WorldToScreenPoint(middle.WithZ(arrows->Min().z)).y;
    y = std::min(tall.y, (nearest - parentTop) / scale - _gap - above);
  }
  if (band->AnchoredPosition() != Vector2(tall.x, y)) band->SetAnchoredPosition({tall.x, y});
}

TORVANE_TYPE(ClearOfTheGate);

}  // namespace torvane
