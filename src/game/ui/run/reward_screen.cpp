/*
 * Shows the result of a run from a prepared RewardData and lets the player leave once the
 * experience ring has stopped. SetData fills in the chapter, loot, rooms and experience with the
 * continue button locked. The end of the ring's animation runs the data's AfterAnimations and
 * unlocks the button, and a press hands control to OnContinueAction.
 */
#include "engine/base/format.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/loot/meta/post_session_action_service.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/rewards/reward_element.h"
#include "game/ui/run/reward_data.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/widgets/bars/progress_bar.h"
#include "game/ui/widgets/bars/ring_progress_bar.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

/// Ends every run: how far the hero got, his experience, and what he found. It writes nothing into the save.
class RewardScreen final : public ModalScreenBase {
 public:
  static constexpr float DurationPerLevel = 1.5f;

  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _lootedItemsGrid, _continueButton, _progressBar, _progressLevelsBar, _chapterText,
                   progressTextLevelCap);
  }

  void SetData(Shared<IScreenData> screenData) override {
    _data = screenData.As<RewardData>();
    // Locked before the data is even checked, so no press can reach Continue while `_data` is null
    // or the ring still turns.
    _continueButton->SetInteractable(false);
    if (!_data) {
      FirebaseAnalyticsWrapper::LogError("Incorrect data!");
      return;
    }
    // Without an order in the data, the canvas keeps the one it has.
    if (_data->CanvasSortingOrder) GetComponent<Canvas>()->sortingOrder = *_data->CanvasSortingOrder;
    if (_data->ChapterIndex)
      _chapterText->SetText(Helpers::TryGetStageTranslation(_data->ModeState, *_data->ChapterIndex));
    // Replacing the listeners keeps a repeated SetData from making one press continue twice.
    _continueButton->RemoveAllAndAddListener({this, &RewardScreen::Continue});
    ShowLoot();
    ShowRooms();
    ShowExperience();
  }

 private:
  void Awake() override {
    ModalScreenBase::Awake();
    _progressBar->AnimationEnded.Subscribe(this, &RewardScreen::OnAnimationEnded);
  }

  void ShowLoot() {
    // Works on a copy of the list, so the consumables appended for display don't end up among the
    // data's looted items.
    std::vector<Shared<IItem>> loot = _data->LootedItems;
    AppendConsumables(loot, *_data->ConsumablesInfo);
    _lootedItemsGrid->SetRewardsAsync(std::move(loot), /*viewTooltip=*/true, ItemElementViewType::Base).Forget();
  }

  void ShowRooms() {
    // Tests that both counts are present, not that they are above zero: 0 of 10 still shows the
    // bar.
    const bool isKnown = _data->CountOfCompletedLevels && _data->CountOfTotalLevels;
    _progressLevelsBar->SetActivation(isKnown);
    if (!isKnown) return;
    const int completed = *_data->CountOfCompletedLevels, total = *_data->CountOfTotalLevels;
    // 3 of 10 rooms fill 0.3 of the bar. The divisor is at least 1, so a total of 0 gives an empty
    // bar instead of 0/0.
    _progressLevelsBar->RefreshView(static_cast<float>(completed) / static_cast<float>(std::max(total, 1)),
                                    Format("{0} {1}/{2}", Helpers::TryGetTranslation("top_stage"), completed, total));
  }

  void ShowExperience() {
    const TempLevelInfo& info = _data->TempLevelInfo;
    // Compares the level before the run, so a hero who reaches the maximum in this very run
    // doesn't see the cap text for it.
    progressTextLevelCap->SetActive(!info.CanGetExpInThisChapter || info.OldPlayerLevel == info.PlayerMaxLevel);
    _progressBar->RefreshView(info.ReceivedLevels, info.TotalExp, info.LastLevelPercentage, info.OldLevelPercentage,
                              info.OldPlayerLevel, info.PlayerMaxLevel, DurationPerLevel);
  }

  void OnAnimationEnded() {
    // Runs before the button is unlocked, so the player can't continue ahead of the level-up
    // report.
    _data->AfterAnimations();
    _continueButton->SetInteractable(true);
  }

  void Continue() {
    // Locked again at once, so a second tap can't run the continue action twice.
    _continueButton->SetInteractable(false);
    _analytics->LogPostSessionActionButtonPress(PostSessionActionType::None);
    _data->OnContinueAction();
  }

  Ref<RewardElement> _lootedItemsGrid;
  Ref<BetterButton> _continueButton;
  Ref<ContinuousAnimatedRingProgressBar> _progressBar;
  Ref<ProgressBar> _progressLevelsBar;
  Ref<Text> _chapterText;
  Ref<SceneObject> progressTextLevelCap;
  Inject<IAnalytics> _analytics;
  Shared<RewardData> _data;
};
TORVANE_TYPE(RewardScreen);

}  // namespace torvane
