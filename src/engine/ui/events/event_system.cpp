/*
 * Turns touches and scrolling into events on scene objects. In the input phase of a frame,
 * DeliverTouches hands each touch to the Pointer kept for its finger, which raycasts, updates what
 * is hovered, and then presses, drags or releases. An event goes to the object hit or to the
 * nearest ancestor with an active handler for it. Receivers of click and drag are chosen at the
 * press and kept until the release, wherever the finger moves.
 */
#include "engine/ui/events/event_system.h"

#include "engine/app/frame.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/shown_elements.h"

namespace engine {
namespace {

/// A finger must move by this share of the screen's shorter side before it drags.
constexpr float kDragThreshold = 0.02f;

// Gives nothing for a null object. Disabled handlers are left out, so ReceiverFor passes over them
// to an ancestor.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Ref<SceneObject>& object) {
  std::vector<Ref<Handler>> handlers;
  if (object) handlers = object->GetComponents<Handler>();
  std::erase_if(handlers,
                [](const Ref<Handler>& handler) { return !handler.template As<Component>()->IsActiveAndEnabled(); });
  return handlers;
}

Ref<SceneObject> ParentOf(const Ref<SceneObject>& object) {
  const Ref<Transform>& parent = object->GetTransform()->Parent();
  return parent ? parent->GetSceneObject() : nullptr;
}

/// The object or its nearest ancestor that handles an event.
template <class Handler>
Ref<SceneObject> ReceiverFor(Ref<SceneObject> object) {
  while (object && HandlersOn<Handler>(object).empty()) object = ParentOf(object);
  return object;
}

// Does nothing for a null object, which callers rely on. The handlers are gathered before the
// first call, and each is tested again just before its own, as an earlier one may have changed the
// scene.
template <class Handler>
void Send(const Ref<SceneObject>& object, void (Handler::*method)(const PointerEventData&),
          const PointerEventData& event) {
  for (const Ref<Handler>& handler : HandlersOn<Handler>(object)) {
    if (handler) Guarded([&] { (handler.Get()->*method)(event); });
  }
}

/// Follows one finger from its press to its release.
class Pointer {
 public:
  // Hover runs first because Press and Release read the object it finds. A finger that moves and
  // lifts in one update drags before it releases.
  void Update(const Touch& touch) {
    _event.pointerId = touch.fingerId;
    _event.position = touch.position;
    _event.delta = touch.deltaPosition;
    // Even a finger that keeps still enters what comes to lie under it, such as a screen that opens again.
    Hover(EventSystem::Raycast(touch.position));
    if (touch.phase == TouchPhase::Stationary) return;
    if (touch.phase == TouchPhase::Began) return Press();
    if (touch.deltaPosition != Vector2::Zero) Drag();
    if (touch.IsOver()) Release(touch.phase == TouchPhase::Ended);
  }

 private:
  // Hovering covers the target and all its ancestors, and just the difference is sent: between two
  // buttons of one panel, the first exits, the second enters and the panel hears nothing. A null
  // target exits everything.
  void Hover(const Ref<SceneObject>& target) {
    _event.pointerCurrent = target;
    std::vector<Ref<SceneObject>> hovered;
    for (Ref<SceneObject> object = target; object; object = ParentOf(object)) hovered.push_back(object);
    const std::vector<Ref<SceneObject>> before = std::exchange(_hovered, hovered);
    for (const Ref<SceneObject>& object : before) {
      if (!Contains(hovered, object)) Send(object, &IPointerExitHandler::OnPointerExit, _event);
    }
    for (const Ref<SceneObject>& object : hovered) {
      if (!Contains(before, object)) Send(object, &IPointerEnterHandler::OnPointerEnter, _event);
    }
  }

  void Press() {
    const Ref<SceneObject> target = _event.pointerCurrent;
    const Ref<SceneObject> pressed = ReceiverFor<IPointerDownHandler>(target);
    _clicked = ReceiverFor<IPointerClickHandler>(target);
    _event.pressPosition = _event.position;
    // Falls back on the click's receiver, so that Drag can tell whether press and drag belong to
    // the same object.
    _event.pointerPress = pressed ? pressed : _clicked;
    // The other drag events go to this object as well, so a handler of those alone, with no
    // IDragHandler beside it, gets none.
    _event.pointerDrag = ReceiverFor<IDragHandler>(target);
    Send(pressed, &IPointerDownHandler::OnPointerDown, _event);
    Send(_event.pointerDrag, &IPotentialDragHandler::OnPotentialDrag, _event);
  }

  void Drag() {
    if (!_event.pointerDrag) return;
    if (!_event.dragging) {
      // On a screen of 1920 by 1080 this is 21.6 pixels, measured from where the finger went down.
      const float threshold = kDragThreshold * std::min(Screen::Width(), Screen::Height());
      if (Vector2::Distance(_event.position, _event.pressPosition) < threshold) return;
      _event.dragging = true;
      // When a list takes over the drag from a button inside it, the button gets its release now
      // and loses its click. Clearing `pointerPress` keeps Release from sending a second one. An
      // object that handles both keeps its press and can still be clicked.
      if (_event.pointerPress != _event.pointerDrag) {
        Send(std::exchange(_event.pointerPress, nullptr), &IPointerUpHandler::OnPointerUp, _event);
        _clicked = nullptr;
      }
      Send(_event.pointerDrag, &IBeginDragHandler::OnBeginDrag, _event);
    }
    Send(_event.pointerDrag, &IDragHandler::OnDrag, _event);
  }

  void Release(bool mayClick) {
    // Decided before any handler runs, since the release handlers may change what the click
    // depends on. The finger must lift over something that leads to the same receiver as at the
    // press.
    const bool clicks = mayClick && _clicked && _clicked == ReceiverFor<IPointerClickHandler>(_event.pointerCurrent);
    Send(_event.pointerPress, &IPointerUpHandler::OnPointerUp, _event);
    if (clicks) Send(_clicked, &IPointerClickHandler::OnPointerClick, _event);
    if (_event.dragging) Send(_event.pointerDrag, &IEndDragHandler::OnEndDrag, _event);
    Hover(nullptr);
  }

  PointerEventData _event;
  Ref<SceneObject> _clicked;
  std::vector<Ref<SceneObject>> _hovered;
};

PerApp<std::map<int, Pointer>> pointers;

void DeliverTouches() {
  for (const Touch& touch : Input::Touches()) {
    // A new press replaces whatever state was left under this finger's id; a touch whose beginning
    // was not seen is skipped below.
    if (touch.phase == TouchPhase::Began) (*pointers)[touch.fingerId] = {};
    const auto pointer = pointers->find(touch.fingerId);
    if (pointer == pointers->end()) continue;
    pointer->second.Update(touch);
    if (touch.IsOver()) pointers->erase(pointer);
  }
  if (Input::ScrollDelta() != 0) {
    // Scrolling has no Pointer: its event is made afresh from the mouse position.
    const PointerEventData event{.position = Input::MousePosition(), .scrollDelta = Input::ScrollDelta()};
    Send(ReceiverFor<IScrollHandler>(EventSystem::Raycast(event.position)), &IScrollHandler::OnScroll, event);
  }
}

TORVANE_FRAME_STEP(FramePhase::Input, 10, DeliverTouches);

}  // namespace

TORVANE_TYPE(EventTrigger);

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> hits;
  for (const ShownElement& element : CollectShownElements()) {
    if (element.TakesTouchAt(screenPoint)) hits.push_back({element.rect->GetSceneObject(), element.sortingOrder});
  }
  // Elements come in the order in which they are painted, so the reverse puts the topmost first,
  // where Raycast takes it.
  std::ranges::reverse(hits);
  return hits;
}

Ref<SceneObject> EventSystem::Raycast(Vector2 screenPoint) {
  const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().object;
}

}  // namespace engine
