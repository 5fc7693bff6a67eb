#pragma once

#include "engine/tween/tween.h"
#include "game/loot/meta/post_session_action_type.h"
#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class Text;
}

namespace torvane {

class BetterButton;
class ContinuousAnimatedRingProgressBar;
class IAnalytics;
class LootedItemsGrid;
class BossLairModeData;
class PostSessionActionService;
class ProgressBar;
class RewardData;
class SubscriptionManager;

/// Buttons that suggest how to get stronger after a death. The menu carries out the one that was pressed.
class PostSessionActionsPanel : public Component {
 public:
  struct PostSessionActionButton {
    void Describe(Archive& archive);

    PostSessionActionType _actionType = PostSessionActionType::None;
    Ref<BetterButton> _button;
  };

  void Describe(Archive& archive) override;
  /// Shows the buttons of those actions, held back until `Offer`.
  void SetPostSessionActions(const std::vector<PostSessionActionType>& postSessionActions,
                             const Action<>& onContinueAction);
  /// Fades the buttons in and lets them be pressed: as the continue, only once the result has told what the run
  /// reached, since leading on takes the result away before the levels that its ring fills are announced.
  void Offer(float fadeSeconds);

 private:
  Ref<CanvasGroup> Group();

  std::vector<PostSessionActionButton> _postSessionActionButtons;
  Inject<PostSessionActionService> _postSessionActionService;
  Inject<IAnalytics> _analytics;
};

/// The end of a run: how far the hero got, his experience and his loot. Closing it is up to the continue action.
class RewardScreen : public ModalScreenBase {
 public:
  /// Seconds for a turn of the level ring.
  static constexpr float DurationPerLevel = 1.5f;

  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 protected:
  void ScreenOpened() override;
  void ScreenClosed() override;

 private:
  Task<> RevealItems();
  void ShowExperience();
  void ShowRooms();
  void ShowMode();
  void ShowBossLair(const BossLairModeData& lair);
  void ShowSubscriptionBonuses();
  void OnAnimationEnded();
  /// "Tap to continue" stands only while a tap on the result continues: not under the levels that it announces, whose
  /// own button goes on, though the line would read through their shade.
  void ShowHint();
  void OnScreenShown(const std::string& name);
  void OnScreenHidden(const std::string& name);
  void Continue();

  Ref<LootedItemsGrid> _lootedItemsGrid;
  Ref<CanvasGroup> _itemsCanvasGroup;
  /// Fills the empty well of a run that found nothing.
  Ref<SceneObject> _noLootText;
  Ref<BetterButton> _continueButton;
  Ref<Text> _tapToContinue;
  Ref<ContinuousAnimatedRingProgressBar> _progressBar;
  Ref<SceneObject> _objLevelHolder;
  Ref<SceneObject> _progressTextLevelCap;
  Ref<ProgressBar> _progressLevelsBar;
  Ref<Text> _progressLevelsText;
  Ref<Text> _chapterText;
  Ref<Text> _roomText;
  Ref<Text> _roomCountText;
  Ref<SceneObject> _levelsBarPanel;
  Ref<SceneObject> _objModeStory;
  Ref<SceneObject> _objGameModTitle;
  Ref<SceneObject> _endTimeText;
  Ref<SceneObject> _challengeTimePanel;
  Ref<Text> _challengeTimeText;
  Ref<PostSessionActionsPanel> _postSessionActionsPanel;
  std::vector<Ref<Text>> _subscriptionGoldBonusTexts;
  Inject<IAnalytics> _analytics;
  Inject<SubscriptionManager> _subscriptionManager;
  Shared<RewardData> _data;
  /// The ring has turned: a tap now continues.
  bool _hintDue = false;
  Tween _hintFade;
};

}  // namespace torvane
