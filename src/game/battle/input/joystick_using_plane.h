/*
 * Hands the touches that the interface system reports to whoever subscribes, by raising one event
 * for each handler with the data unchanged. It keeps no state of its own and does not filter by
 * finger, so a listener must tell fingers apart by `pointerId`, as `JoystickController` does for
 * presses, lifts and crossings.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_events.h"
#include "game/prelude.h"

namespace torvane {

/// An invisible surface that passes its touches on as events.
class JoystickUsingPlane : public Component,
                           public IDragHandler,
                           public IBeginDragHandler,
                           public IEndDragHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler {
 public:
  void OnDrag(const PointerEventData& event) override { DragHandlerAction.Raise(event); }
  void OnBeginDrag(const PointerEventData& event) override { BeginDragAction.Raise(event); }
  void OnEndDrag(const PointerEventData& event) override { EndDragAction.Raise(event); }
  void OnPointerDown(const PointerEventData& event) override { PointerDownAction.Raise(event); }
  void OnPointerUp(const PointerEventData& event) override { PointerUpAction.Raise(event); }
  void OnPointerClick(const PointerEventData& event) override { PointerClick.Raise(event); }
  void OnPointerEnter(const PointerEventData& event) override { PointerEnter.Raise(event); }
  void OnPointerExit(const PointerEventData& event) override { PointerExit.Raise(event); }

  // The joystick does not listen to the three drag events: it follows its finger through
  // `Input::Touches`, which it reads in each update.
  Event<const PointerEventData&> DragHandlerAction;
  Event<const PointerEventData&> BeginDragAction;
  Event<const PointerEventData&> EndDragAction;
  Event<const PointerEventData&> PointerDownAction;
  Event<const PointerEventData&> PointerUpAction;
  Event<const PointerEventData&> PointerClick;
  // Through this event the joystick also comes to track a finger that was pressed down elsewhere
  // and slid in.
  Event<const PointerEventData&> PointerEnter;
  Event<const PointerEventData&> PointerExit;
};

}  // namespace torvane
