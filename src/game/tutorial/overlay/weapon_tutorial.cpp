/*
 * Shows one line of text with the elements it speaks of, and closes on a tap. ShowTutorial finds
 * the menu's registry and starts the wait; ShowWeaponTutorial then supplies the content, so it
 * relies on the first call having set _elements.
 */
#include "game/tutorial/overlay/weapon_tutorial.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

TORVANE_TYPE(WeaponTutorial);

void WeaponTutorial::Describe(Archive& archive) {
  TutorialScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _weaponTutorialText);
}

void WeaponTutorial::ShowTutorial(const std::string& /*keyStep*/) {
  const Ref<ScreenBase> menu = _screenManager->GetLoadedScreen(ScreensNames::Menu);
  _elements = menu ? menu->GetComponent<TutorialElementsOnScreen>() : nullptr;
  // Not awaited, so the reading time already runs before the text is set.
  CheckKeyForCloseScreen().Forget();
}

void WeaponTutorial::ShowWeaponTutorial(const std::string& elementsKey, const std::string& locKey) {
  ChangeStateTransparentBlock(true);
  // Without a loaded menu, or a registry on it, the text is shown with nothing lifted.
  if (_elements) MoveElements(_elements->GetObjects(elementsKey));
  _weaponTutorialText->SetText(Helpers::TryGetTranslation(locKey, LocalizationAliases::TutorialGroup));
  _weaponTutorialText->GetSceneObject()->SetActive(true);
  ShowTapToContinue();
}

void WeaponTutorial::CloseAllElements() {
  TutorialScreenBase::CloseAllElements();
  _weaponTutorialText->GetSceneObject()->SetActive(false);
}

}  // namespace torvane
