#include "game/tutorial/overlay/clear_of_the_gate.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/room/game_scene_references.h"
#include "game/ui/widgets/layout/wide_window_placement.h"

namespace torvane {

void ClearOfTheGate::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _shine, _arrowsHalfWay, _arrowsReachBack, _gap);
}

void ClearOfTheGate::Awake() { _placement = GetComponent<WideWindowPlacement>(); }

void ClearOfTheGate::OnEnable() { Place(); }

void ClearOfTheGate::LateUpdate() { Place(); }

void ClearOfTheGate::Place() {
  if (_placement && !_placement->PlacedTall()) return;
  const Ref<RectTransform> band = GetTransform().As<RectTransform>();
  const Ref<RectTransform> parent = band ? band->Parent().As<RectTransform>() : nullptr;
  const Ref<Camera> camera = Camera::Main();
  if (!_gameSceneReferences) _gameSceneReferences = SceneManager::FindObjectOfType<GameSceneReferences>();
  if (!parent || !camera || !_gameSceneReferences || !_gameSceneReferences->RoomGate || parent->GetRect().height <= 0)
    return;

  // The band hangs from the top of its parent: its own place there, and the screen's pixels to a unit of the canvas.
  const Rect screen = parent->ScreenRect();
  const float scale = screen.height / parent->GetRect().height;
  const Vector2 tall = _placement ? _placement->TallPosition() : band->AnchoredPosition();
  const float height = band->SizeDelta().y;
  const float above = (1 - band->Pivot().y) * height;
  const float parentTop = screen.y + screen.height;
  const float bottom = parentTop + (tall.y + above - height) * scale;

  const Vector3 start = _gameSceneReferences->RoomGate->Position() + _shine;
  const float halfWay = camera->WorldToScreenPoint(start + Vector3(0, 0, _arrowsHalfWay)).y;
  float y = tall.y;
  if (bottom < halfWay) {
    const float nearest = camera->WorldToScreenPoint(start - Vector3(0, 0, _arrowsReachBack)).y;
    y = std::min(tall.y, (nearest - parentTop) / scale - _gap - above);
  }
  if (band->AnchoredPosition() != Vector2(tall.x, y)) band->SetAnchoredPosition({tall.x, y});
}

TORVANE_TYPE(ClearOfTheGate);

}  // namespace torvane
