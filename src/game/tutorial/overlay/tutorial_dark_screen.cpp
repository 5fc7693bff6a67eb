/*
 * Turns the data given to the dark screen into a tutorial key and starts the object registered
 * under it. `SetData` picks the key by the type of the data, and the controller looks it up in its
 * list before trying the room hints. Hiding the screen closes every element, so the next tutorial
 * starts from an empty shade.
 */
#include "game/tutorial/overlay/tutorial_dark_screen.h"

#include "engine/base/checked.h"
#include "engine/serial/archive.h"
#include "game/core/logging/log_facade.h"
#include "game/tutorial/overlay/tutorial_screen_base.h"
#include "game/tutorial/tutorial_keys.h"

namespace torvane {

TORVANE_TYPE(TutorialScreenController);
TORVANE_TYPE(TutorialDarkScreen);

void KeyTutorialPair::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Tutorial); }

void TutorialScreenController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _gameSessionScreenBase, _tutorials);
}

// A listed tutorial takes precedence over a room hint with the same key. A key found in neither
// place does nothing.
void TutorialScreenController::ShowTutorial(const std::string& tutorialKey, Shared<IScreenData> screenData) {
  if (const Ref<TutorialScreenBase> tutorial = Find(tutorialKey)) {
    tutorial->ShowTutorial(std::move(screenData));
  } else if (Contains(TutorialKeys::RoomHints, tutorialKey)) {
    _gameSessionScreenBase->ShowTutorial(tutorialKey);
  }
}

void TutorialScreenController::HideAllElements() {
  for (const KeyTutorialPair& pair : _tutorials) {
    if (pair.Tutorial) pair.Tutorial->CloseAllElements();
  }
  _gameSessionScreenBase->CloseAllElements();
}

// The first matching pair wins; if its tutorial is unset, the result is null, as for an unknown
// key.
Ref<TutorialScreenBase> TutorialScreenController::Find(std::string_view tutorialKey) const {
  for (const KeyTutorialPair& pair : _tutorials) {
    if (pair.Key == tutorialKey) return pair.Tutorial;
  }
  return nullptr;
}

void TutorialDarkScreen::SetActivation(bool flag) {
  ScreenBase::SetActivation(flag);
  // The controller is null until `Awake`, so a deactivation before that skips the cleanup.
  if (!flag && _tutorialScreenController) _tutorialScreenController->HideAllElements();
}

void TutorialDarkScreen::SetData(Shared<IScreenData> screenData) {
  if (const auto room = screenData.As<TutorialDarkScreenInSessionData>()) {
    // Room hints are keyed by number as text: level 3 looks up "3".
    _tutorialScreenController->ShowTutorial(std::to_string(room->TutorialLevel), nullptr);
  } else if (const auto menu = screenData.As<TutorialDarkScreenInMetaData>()) {
    // The whole data object goes along, so a tutorial can still read what a derived type adds,
    // such as `MissingConsumables`.
    _tutorialScreenController->ShowTutorial(menu->TutorialKey, screenData);
  } else {
    FirebaseAnalyticsWrapper::LogError("Wrong data type in TutorialDarkScreen");
  }
}

void TutorialDarkScreen::Awake() {
  ScreenBase::Awake();
  _tutorialScreenController = GetComponent<TutorialScreenController>();
  _tutorialScreenController->HideAllElements();
}

}  // namespace torvane
