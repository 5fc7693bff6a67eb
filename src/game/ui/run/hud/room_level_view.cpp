#include "game/ui/run/hud/room_level_view.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"

namespace torvane {

TORVANE_TYPE(RoomLevelView);

void RoomLevelView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _text);
}

void RoomLevelView::Awake() {
  if (!_text) _text = GetComponent<Text>();
  OnLevelIndexChanged->Subscribe(this, &RoomLevelView::ShowLevel);
  ShowLevel();
}

void RoomLevelView::ShowLevel() {
  // A label alone, in the last room of a stage, would name a room that it does not number.
  for (const Ref<Text>& text : GetComponentsInChildren<Text>(true)) text->SetEnabled(_levelViewValue->has_value());
  if (*_levelViewValue) _text->SetText(std::to_string(**_levelViewValue));
}

}  // namespace torvane
