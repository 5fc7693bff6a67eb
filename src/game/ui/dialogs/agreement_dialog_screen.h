#pragma once

#include "game/core/ecs/updatable.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class BetterButton;
class RootScheduler;

/// A text with a positive and a negative button, either of which closes it. Any of its parts may be missing.
class AgreementDialogScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

  const Ref<BetterButton>& PositiveButton() const { return _positiveButton; }
  const Ref<BetterButton>& NegativeButton() const { return _negativeButton; }

 protected:
  /// Left unbound, a button's text is the first one inside it.
  void Awake() override;
  /// Called by a button, before its action.
  virtual void OnButtonClickSetActivation(bool activation) { SetActivation(activation); }

  Ref<Text> _text;
  Ref<BetterButton> _positiveButton;
  Ref<BetterButton> _negativeButton;
  Ref<Text> _positiveButtonText;
  Ref<Text> _negativeButtonText;

 private:
  void BindAnswer(const Ref<BetterButton>& button, Action<> action);
};

/// The agreement dialog with a second text, a choice of buttons, and a close button that fills the space around it.
class AdvancedAgreementDialogScreen : public AgreementDialogScreen {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  void SetUpFirstButton(const AdvancedAgreementDialogData& data);
  void SetUpSecondButton(const AdvancedAgreementDialogData& data);
  void AddListeners(BetterButton& button, bool keepOpen, const Action<>& action);
  /// Over the loading screen at start-up, the window hangs from under the game's title rather than cover its name.
  void PlaceWindow() const;

  Ref<RectTransform> _window;
  Ref<Text> _additionalText;
  Ref<BetterButton> _closeButton;
  std::vector<Shared<Sprite>> _sprites;
};

/// The agreement dialog with a countdown in real time. Its buttons leave the closing to their actions.
class TimedAgreementDialogScreen : public AgreementDialogScreen, public IRealUpdate {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override;
  void SetData(Shared<IScreenData> screenData) override;
  void SetActivation(bool flag) override;
  void OnRealUpdate(float dt, float timeScale) override;

  void SetTimerPaused(bool paused) { _isTimerPaused = paused; }
  /// 0 once the countdown has ended, or before it has begun.
  float SecondsLeft() const { return _lastData ? _lastTimerDuration : 0; }

 protected:
  void OnButtonClickSetActivation(bool activation) override {}
  void OnDestroy() override;
  void RefreshView(float secondsLeft);
  bool IsCovered() const;

  Ref<Text> _timer;
  /// Held only while the countdown runs.
  Shared<TimedAgreementDialogData> _lastData;
  float _lastTimerDuration = 0;

 private:
  Inject<RootScheduler> _rootScheduler;
  std::string _tickSound;
  bool _isTimerPaused = false;
  int _prevNumber = 0;
};

}  // namespace torvane
