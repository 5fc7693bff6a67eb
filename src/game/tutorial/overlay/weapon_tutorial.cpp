#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/tutorial/overlay/tutorial_screen_base.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/screens/screen_manager.h"
#include "game/ui/screens/screens_names.h"

namespace torvane {

/// A word on one of the menu's weapons, over a copy of it, until the player taps.
class WeaponTutorial : public TutorialScreenBase {
 public:
  void Describe(Archive& archive) override {
    TutorialScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _weaponTutorialText);
  }

  void ShowTutorial(const std::string& /*keyStep*/) override {
    const Ref<ScreenBase> menu = _screenManager->GetLoadedScreen(ScreensNames::Menu);
    _elements = menu ? menu->GetComponent<TutorialElementsOnScreen>() : nullptr;
    CheckKeyForCloseScreen().Forget();
  }

  virtual void ShowWeaponTutorial(const std::string& elementsKey, const std::string& locKey) {
    ChangeStateTransparentBlock(true);
    if (_elements) MoveElements(_elements->GetObjects(elementsKey));
    _weaponTutorialText->SetText(Helpers::TryGetTranslation(locKey, "tutorial_text"));
    _weaponTutorialText->GetSceneObject()->SetActive(true);
    ShowTapToContinue();
  }

  void CloseAllElements() override {
    TutorialScreenBase::CloseAllElements();
    _weaponTutorialText->GetSceneObject()->SetActive(false);
  }

 private:
  Ref<Text> _weaponTutorialText;
};
TORVANE_TYPE(WeaponTutorial);

}  // namespace torvane
