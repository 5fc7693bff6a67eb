#pragma once

#include <vector>

#include "engine/ui/controls/selectable.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on. A toggle that is given no group joins the nearest one above it.
class ToggleGroup : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Whether a tap turns off the toggle that is on.
  bool allowSwitchOff = false;

 private:
  friend class Toggle;

  std::vector<Ref<Toggle>> _toggles;
};

/// A switch, a check box or a tab. It shows its descendant "whenOn" or "whenOff", if it has them.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  void Describe(Archive& archive) override;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  const Ref<ToggleGroup>& Group() const { return _group; }
  void SetGroup(const Ref<ToggleGroup>& group);

  void OnPointerClick(const PointerEventData& event) override;

  Event<bool> OnValueChanged;

 protected:
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void TurnOthersOff(bool notify);
  void Show();

  bool _isOn = false;
  Ref<ToggleGroup> _group;
  Ref<SceneObject> _whenOn;
  Ref<SceneObject> _whenOff;
};

}  // namespace engine
