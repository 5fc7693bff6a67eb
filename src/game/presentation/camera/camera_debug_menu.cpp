/*
 * Keeps a panel of text fields in step with the camera settings and the two border points. Values
 * flow one way: the start values and the presets only fill the fields, and `UpdateConfig` reads
 * the whole panel back and writes it out. It runs on a field's change event and after a scene
 * load. `OnEnable` has to find the borders first, since both directions use them.
 */
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "game/presentation/camera/camera_borders.h"
#include "game/presentation/camera/camera_settings_config.h"

namespace torvane {

/// A developer's panel that shows the camera's settings and borders, and applies every edit at once.
class CameraDebugMenu : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _cameraPresetsContainer, _buttonPrefab, _gameConfig, _range, _angleX, _angleY, _fov,
                   _bord1X, _bord1Z, _bord2X, _bord2Z);
  }

 private:
  void OnEnable() override { _cameraBorders = SceneManager::FindObjectOfType<CameraBorders>(); }

  void Start() override {
    // The fields are filled before the handlers are attached, so the start values can't run
    // `UpdateConfig` on a half-filled panel.
    SetStartValue();
    for (const Ref<InputField>& input : {_range, _angleX, _angleY, _fov, _bord1X, _bord1Z, _bord2X, _bord2Z}) {
      input->OnValueChanged.Subscribe(this, [this](const std::string&) { UpdateConfig(); });
    }
    GeneratePresetsButtons();
    SceneManager::SceneLoaded().Subscribe(this, [this](Ref<Scene>) { UpdateConfig(); });
  }

  void SetStartValue() const {
    const CameraSettings& settings = _gameConfig->Settings;
    ShowView(settings.range, settings.angle, settings.fov);
    // Without borders, their four fields keep the text they have, and only the view is shown.
    if (_cameraBorders) ShowBorders(_cameraBorders->Border1()->Position(), _cameraBorders->Border2()->Position());
  }

  void GeneratePresetsButtons() {
    for (const Shared<CameraPreset>& preset : _cameraPresetsContainer->CameraPresets) {
      const Ref<Button> button = Instantiate(_buttonPrefab, GetTransform()->GetChild(0));
      // The copy is switched on explicitly, so the template button itself may stay inactive.
      button->GetSceneObject()->SetActive(true);
      button->GetComponentInChildren<Text>()->SetText(preset->Name());
      // The handler holds its own `Shared` to the preset, which keeps it alive for later clicks.
      // It writes no settings itself; that is left to the fields' change events.
      button->OnClick.Subscribe(this, [this, preset] {
        ShowView(preset->Range, preset->Angle, preset->FOV);
        ShowBorders(preset->Border1, preset->Border2);
      });
    }
  }

  void UpdateConfig() const {
    // Both targets are needed: without borders, even the range, angles and field of view aren't
    // applied.
    if (!_gameConfig || !_cameraBorders) return;
    // The range is checked before anything is written, so text such as "abc" leaves all settings
    // and borders as they were. The other fields have no such check and fall back to 0.
    const std::optional<float> range = TryParseFloat(_range->GetText());
    if (!range) {
      LogError("[CameraDebugMenu] The camera's range is not a number: {}", _range->GetText());
      return;
    }
    // Taken by reference, so the edits land in the config asset itself and reach whatever else
    // shares it.
    CameraSettings& settings = _gameConfig->Settings;
    settings.range = *range;
    settings.angle = {Read(_angleX), Read(_angleY)};
    settings.fov = Read(_fov);
    const Ref<Transform> near = _cameraBorders->Border1();
    const Ref<Transform> far = _cameraBorders->Border2();
    // The panel has no field for height, so each border keeps its own y.
    near->SetPosition({Read(_bord1X), near->Position().y, Read(_bord1Z)});
    far->SetPosition({Read(_bord2X), far->Position().y, Read(_bord2Z)});
    // The transforms are the same as before; the call is made to refit the box to their new
    // positions.
    _cameraBorders->SetBorders(near, far);
  }

  void ShowView(float range, Vector2 angle, float fov) const {
    Write(_range, range);
    Write(_angleX, angle.x);
    Write(_angleY, angle.y);
    Write(_fov, fov);
  }

  void ShowBorders(Vector3 near, Vector3 far) const {
    Write(_bord1X, near.x);
    Write(_bord1Z, near.z);
    Write(_bord2X, far.x);
    Write(_bord2Z, far.z);
  }

  // While a negative number is being typed, a lone "-" doesn't parse and counts as 0 until a digit
  // follows.
  static float Read(const Ref<InputField>& input) { return TryParseFloat(input->GetText()).value_or(0); }
  // `{}` prints the shortest text that parses back to the same float, so 0.1 shows as "0.1" and a
  // value survives being shown and read again.
  static void Write(const Ref<InputField>& input, float value) { input->SetText(fmt::format("{}", value)); }

  Shared<CameraPresetsContainer> _cameraPresetsContainer;
  Ref<Button> _buttonPrefab;
  Shared<CameraSettingsConfig> _gameConfig;
  Ref<InputField> _range;
  Ref<InputField> _angleX;
  Ref<InputField> _angleY;
  Ref<InputField> _fov;
  Ref<InputField> _bord1X;
  Ref<InputField> _bord1Z;
  Ref<InputField> _bord2X;
  Ref<InputField> _bord2Z;
  Ref<CameraBorders> _cameraBorders;
};
TORVANE_TYPE(CameraDebugMenu);

}  // namespace torvane
