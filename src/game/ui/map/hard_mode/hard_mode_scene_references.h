#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Light;
}

namespace torvane {

class DayPresetsConfig;
class HardModeLightSwitcher;
class MapInMenuSubScreen;
class SaveGame;
struct DayPreset;

/// The map's light in hard mode: one blend from the "NORMAL" day preset to the "HARD" one, played either way.
class HardModeSceneReferences : public Component {
 public:
  void Describe(Archive& archive) override;

  void Initialize(Ref<MapInMenuSubScreen> mapSubScreen, Ref<HardModeLightSwitcher> modeLightSwitcher,
                  Ref<SaveGame> saveGame);
  virtual void Subscribe();
  virtual void Unsubscribe();

  /// While hard mode is on: the normal light at once, or the hard one.
  void SwitchLight(bool isNormal);
  /// Blends the light while the map moves to the other difficulty, and ends when both have.
  Task<> ActivateVisualModeAsync(bool isActiveHardMode);
  /// Puts the blend at its end without playing it.
  void ActivateVisualModeImmediate(bool isActiveHardMode);

  /// Null when the config has none of that name.
  const DayPreset* NormalPreset() const;
  const DayPreset* HardPreset() const;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const DayPreset* FindPreset(std::string_view name) const;

  Ref<Light> _dirLight;
  Shared<DayPresetsConfig> _dayPresetsConfig;
  float _switchTime = 1;

  Ref<MapInMenuSubScreen> _mapSubScreen;
  Ref<HardModeLightSwitcher> _modeLightSwitcher;
  Ref<SaveGame> _saveGame;
  Tween _lightTween;
  bool _isInjected = false;
  bool _subscribed = false;
};

}  // namespace torvane
