#pragma once

#include "engine/ui/rect_transform.h"
#include "game/prelude.h"

namespace torvane {

class AbilitiesActivationConfig;
class SettingsConfig;

/// Where a control stands on one control side.
struct ButtonCoordinates {
  void Describe(Archive& archive);

  Vector2 Position;
  Vector2 AnchorMin;
  Vector2 AnchorMax;
  Vector2 Size;
};

/// Keeps an element of the HUD on the side that the player has chosen.
class UISideControlComponent : public UiComponent {
 public:
  void Describe(Archive& archive) override;
  virtual void UpdateSide();

 protected:
  void Start() override;

 private:
  const ButtonCoordinates* CurrentCoordinates();

  ButtonCoordinates _leftCoordinates;
  ButtonCoordinates _middleCoordinates;
  ButtonCoordinates _rightCoordinates;
  ButtonCoordinates _autoCoordinates;
  Inject<SettingsConfig> _settings;
  Inject<AbilitiesActivationConfig> _activationConfig;
};

}  // namespace torvane
