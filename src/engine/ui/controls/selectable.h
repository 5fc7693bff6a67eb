#pragma once

#include "engine/ui/events/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Image;

enum class SelectionState { Normal, Pressed, Disabled };
TORVANE_ENUM(SelectionState, Normal, Pressed, Disabled);

/// Base of the controls. With all that is inside it, it sinks while pressed and is grey while not interactable; that is
/// only how it is drawn, so it does not disturb tweens or layout.
class Selectable : public UiComponent,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  void Describe(Archive& archive) override;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// Whether it would react now: it is enabled and interactable, and so are the canvas groups around it.
  bool IsInteractable() const;
  SelectionState State() const { return _state; }
  /// From 0 to 1.
  float PressDepth() const;
  /// The image on its own object, if any.
  Ref<Image> GetImage() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;

  bool sinks = true;
  bool greysOut = true;
  Event<SelectionState> StateChanged;

 protected:
  void OnDisable() override;

 private:
  void UpdateState();

  bool _interactable = true;
  bool _held = false;
  bool _fingerLeft = false;
  SelectionState _state = SelectionState::Normal;
  float _releasedAt = -Infinity;
};

}  // namespace engine
