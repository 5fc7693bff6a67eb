#pragma once

#include "game/ui/screens/screen_base.h"

namespace torvane {

class ConsumablesInfo;
class TutorialScreenBase;

/// Starts one of the menu's tutorials.
class TutorialDarkScreenInMetaData : public IScreenData {
 public:
  explicit TutorialDarkScreenInMetaData(std::string tutorialKey) : TutorialKey(std::move(tutorialKey)) {}

  std::string TutorialKey;
};

/// Starts a tutorial on where to get what the player lacks.
class NotEnoughResourcesTutorialData : public TutorialDarkScreenInMetaData {
 public:
  NotEnoughResourcesTutorialData(Shared<ConsumablesInfo> missingConsumables, std::string tutorialKey)
      : TutorialDarkScreenInMetaData(std::move(tutorialKey)), MissingConsumables(std::move(missingConsumables)) {}

  Shared<ConsumablesInfo> MissingConsumables;
};

/// Shows the hint of a tutorial room.
class TutorialDarkScreenInSessionData : public IScreenData {
 public:
  explicit TutorialDarkScreenInSessionData(int tutorialLevel) : TutorialLevel(tutorialLevel) {}

  int TutorialLevel;
};

struct KeyTutorialPair {
  void Describe(Archive& archive);

  std::string Key;
  Ref<TutorialScreenBase> Tutorial;
};

/// Holds the overlay's tutorial objects, and starts the one that a key names.
class TutorialScreenController : public Component {
 public:
  void Describe(Archive& archive) override;

  bool HasTutorial(std::string_view tutorialKey) const { return static_cast<bool>(Find(tutorialKey)); }
  void ShowTutorial(const std::string& tutorialKey, Shared<IScreenData> screenData);
  void HideAllElements();

 private:
  Ref<TutorialScreenBase> Find(std::string_view tutorialKey) const;

  Ref<TutorialScreenBase> _gameSessionScreenBase;
  std::vector<KeyTutorialPair> _tutorials;
};

/// The shade on which every tutorial is shown, under copies of the few elements that it is about.
class TutorialDarkScreen : public ScreenBase {
 public:
  void SetActivation(bool flag) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  void Awake() override;

  Ref<TutorialScreenController> _tutorialScreenController;
};

}  // namespace torvane
