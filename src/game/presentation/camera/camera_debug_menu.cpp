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
    TORVANE_FIELDS(archive, CameraPresetsContainer, buttonPrefab, GameConfig, Range, AngleX, AngleY, FOV, Bord1X,
                   Bord1Z, Bord2X, Bord2Z);
  }

 private:
  void OnEnable() override { _cameraBorders = SceneManager::FindObjectOfType<CameraBorders>(); }

  void Start() override {
    SetStartValue();
    for (const Ref<InputField>& input : {Range, AngleX, AngleY, FOV, Bord1X, Bord1Z, Bord2X, Bord2Z}) {
      input->OnValueChanged.Subscribe(this, [this](const std::string&) { UpdateConfig(); });
    }
    GeneratePresetsButtons();
    SceneManager::SceneLoaded().Subscribe(this, [this](Ref<Scene>) { UpdateConfig(); });
  }

  void SetStartValue() const {
    const CameraSettings& settings = GameConfig->Settings;
    ShowView(settings.range, settings.angle, settings.fov);
    if (_cameraBorders) ShowBorders(_cameraBorders->Border1()->Position(), _cameraBorders->Border2()->Position());
  }

  void GeneratePresetsButtons() {
    for (const Shared<CameraPreset>& preset : CameraPresetsContainer->CameraPresets) {
      const Ref<Button> button = Instantiate(buttonPrefab, GetTransform()->GetChild(0));
      button->GetSceneObject()->SetActive(true);
      button->GetComponentInChildren<Text>()->SetText(preset->Name());
      button->OnClick.Subscribe(this, [this, preset] {
        ShowView(preset->Range, preset->Angle, preset->FOV);
        ShowBorders(preset->Border1, preset->Border2);
      });
    }
  }

  void UpdateConfig() const {
    if (!GameConfig || !_cameraBorders) return;
    const std::optional<float> range = TryParseFloat(Range->GetText());
    if (!range) {
      LogError("The camera's range is not a number: {}", Range->GetText());
      return;
    }
    CameraSettings& settings = GameConfig->Settings;
    settings.range = *range;
    settings.angle = {Read(AngleX), Read(AngleY)};
    settings.fov = Read(FOV);
    const Ref<Transform> near = _cameraBorders->Border1();
    const Ref<Transform> far = _cameraBorders->Border2();
    near->SetPosition({Read(Bord1X), near->Position().y, Read(Bord1Z)});
    far->SetPosition({Read(Bord2X), far->Position().y, Read(Bord2Z)});
    _cameraBorders->SetBorders(near, far);
  }

  void ShowView(float range, Vector2 angle, float fov) const {
    Write(Range, range);
    Write(AngleX, angle.x);
    Write(AngleY, angle.y);
    Write(FOV, fov);
  }

  void ShowBorders(Vector3 near, Vector3 far) const {
    Write(Bord1X, near.x);
    Write(Bord1Z, near.z);
    Write(Bord2X, far.x);
    Write(Bord2Z, far.z);
  }

  static float Read(const Ref<InputField>& input) { return TryParseFloat(input->GetText()).value_or(0); }
  static void Write(const Ref<InputField>& input, float value) { input->SetText(fmt::format("{}", value)); }

  Shared<torvane::CameraPresetsContainer> CameraPresetsContainer;
  Ref<Button> buttonPrefab;
  Shared<CameraSettingsConfig> GameConfig;
  Ref<InputField> Range;
  Ref<InputField> AngleX;
  Ref<InputField> AngleY;
  Ref<InputField> FOV;
  Ref<InputField> Bord1X;
  Ref<InputField> Bord1Z;
  Ref<InputField> Bord2X;
  Ref<InputField> Bord2Z;
  Ref<CameraBorders> _cameraBorders;
};
TORVANE_TYPE(CameraDebugMenu);

}  // namespace torvane
