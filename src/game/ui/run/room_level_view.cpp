/*
 * Writes the stored room number into a text, which is disabled while there is none.
 */
#include "game/ui/run/room_level_view.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace torvane {

TORVANE_TYPE(RoomLevelView);

void RoomLevelView::Awake() {
  OnLevelIndexChanged->Subscribe(this, &RoomLevelView::ShowLevel);
  // Draws a number that was set before this component subscribed.
  ShowLevel();
}

void RoomLevelView::ShowLevel() {
  const Ref<Text> text = GetComponent<Text>();
  text->SetEnabled(_levelViewValue->has_value());
  if (*_levelViewValue) text->SetText(std::to_string(**_levelViewValue));
}

}  // namespace torvane
