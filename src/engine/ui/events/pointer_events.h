#pragma once

#include "engine/base/maths/vector.h"
#include "engine/base/ref.h"

namespace engine {

class SceneObject;

/// One finger, as the UI sees it. Positions are screen pixels from the bottom left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  /// Since the last frame.
  Vector2 delta;
  Vector2 pressPosition;
  /// Notches of the wheel.
  float scrollDelta = 0;
  bool dragging = false;
  /// What is under the finger now, what took the press, and what takes the drag.
  Ref<SceneObject> pointerCurrent;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> pointerDrag;
};

/// Base of the interfaces through which components hear of touches. An event goes to the touched object, or else to its
/// nearest ancestor with a component for it. An object that has such a component and no graphic is touched anywhere in
/// its rectangle.
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
};

class IPointerDownHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// Told on the object that took the press: when the finger lifts, or when another object takes its drag.
class IPointerUpHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// Enter and exit are told to the object and to all its ancestors.
class IPointerEnterHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class IDragHandler : public virtual IEventHandler {
 public:
  virtual void OnDrag(const PointerEventData& event) = 0;
};

/// The start and the end of a drag are told to the object that has the `IDragHandler`.
class IBeginDragHandler : public virtual IEventHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler : public virtual IEventHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

/// A finger has come down on the object that has the `IDragHandler`.
class IPotentialDragHandler : public virtual IEventHandler {
 public:
  virtual void OnPotentialDrag(const PointerEventData& event) = 0;
};

class IScrollHandler : public virtual IEventHandler {
 public:
  virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace engine
