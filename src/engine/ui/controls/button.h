#pragma once

#include "engine/ui/controls/selectable.h"

namespace engine {

/// Raises `OnClick` when a finger goes down and up on it.
class Button : public Selectable, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData& event) override;

  Event<> OnClick;
};

}  // namespace engine
