#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_events.h"

namespace engine {

/// Raises the touches of its object as events, for code that lives elsewhere. It leaves drags to the scroll view around
/// it.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  void OnPointerDown(const PointerEventData& event) override { PointerDown.Raise(event); }
  void OnPointerUp(const PointerEventData& event) override { PointerUp.Raise(event); }
  void OnPointerClick(const PointerEventData& event) override { PointerClick.Raise(event); }
  void OnPointerEnter(const PointerEventData& event) override { PointerEnter.Raise(event); }
  void OnPointerExit(const PointerEventData& event) override { PointerExit.Raise(event); }

  Event<const PointerEventData&> PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit;
};

}  // namespace engine
