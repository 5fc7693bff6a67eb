#include "game/ui/run/result/reward_screen.h"

#include "engine/base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/meta/post_session_action_service.h"
#include "game/modes/rotational_mode_data.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/inventory/looted_items_grid.h"
#include "game/ui/run/reward_data.h"
#include "game/ui/widgets/bars/ring_progress_bar.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(PostSessionActionsPanel);
TORVANE_TYPE(RewardScreen);

namespace {

constexpr float kHintFadeSeconds = 0.2f;

std::string ModeTitle(RotationalModeType mode) {
  static const std::map<RotationalModeType, std::string> kTerms = {{RotationalModeType::GoldRush, "gold_rush_title"},
                                                                   {RotationalModeType::Dungeon, "Dungeon"},
                                                                   {RotationalModeType::Portal, "portal_label"},
                                                                   {RotationalModeType::BossLair, "bosslair_label"}};
  const auto term = kTerms.find(mode);
  return term == kTerms.end() ? "" : Helpers::TryGetTranslation(term->second, "modes");
}

}  // namespace

void PostSessionActionsPanel::PostSessionActionButton::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _actionType, _button);
}

void PostSessionActionsPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _postSessionActionButtons);
}

void PostSessionActionsPanel::SetPostSessionActions(const std::vector<PostSessionActionType>& postSessionActions,
                                                    const Action<>& onContinueAction) {
  for (const auto& [type, button] : _postSessionActionButtons) {
    button->GetSceneObject()->SetActive(std::ranges::count(postSessionActions, type) > 0);
    button->RemoveAllAndAddListener({this, [this, type, onContinueAction] {
                                       _postSessionActionService->SetActiveAction(type);
                                       _analytics->LogPostSessionActionButtonPress(type);
                                       if (onContinueAction) onContinueAction();
                                     }});
  }
}

void RewardScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _lootedItemsGrid, _itemsCanvasGroup, _continueButton, _tapToContinue, _progressBar,
                 _objLevelHolder, _progressTextLevelCap, _progressLevelsBar, _progressLevelsText, _chapterText,
                 _roomText, _postSessionActionsPanel);
}

void RewardScreen::SetData(Shared<IScreenData> screenData) {
  _data = screenData.As<RewardData>();
  _tapToContinue->color.a = 0;
  _continueButton->SetEnabled(false);
  if (!_data) return FirebaseAnalyticsWrapper::LogError("Incorrect data!");

  if (_data->CanvasSortingOrder) SetOrder(*_data->CanvasSortingOrder);
  RevealItems();
  ShowExperience();
  ShowRooms();
  ShowMode();
  _continueButton->RemoveAllAndAddListener({this, &RewardScreen::Continue});
  _tapToContinue->GetSceneObject()->SetActive(!_data->IsViewPostSessionAction);
  _postSessionActionsPanel->GetSceneObject()->SetActive(_data->IsViewPostSessionAction);
  _postSessionActionsPanel->SetPostSessionActions(_data->PostSessionActionTypes, _data->OnContinueAction);
}

void RewardScreen::ScreenOpened() {
  ModalScreenBase::ScreenOpened();
  _progressBar->AnimationEnded.UnsubscribeAll(this);
  _progressBar->AnimationEnded.Subscribe(this, &RewardScreen::OnAnimationEnded);
}

void RewardScreen::ScreenClosed() {
  ModalScreenBase::ScreenClosed();
  _progressBar->AnimationEnded.UnsubscribeAll(this);
}

Task<> RewardScreen::RevealItems() {
  _itemsCanvasGroup->alpha = 0;
  co_await _lootedItemsGrid->ShowLootedItemsAsync(_data->LootedItems, _data->ConsumablesInfo, true);
  _itemsCanvasGroup->alpha = 1;
}

void RewardScreen::ShowExperience() {
  const TempLevelInfo& info = _data->TempLevelInfo;
  _progressBar->RefreshView(info.ReceivedLevels, info.TotalExp, info.LastLevelPercentage, info.OldLevelPercentage,
                            info.OldPlayerLevel, info.PlayerMaxLevel, DurationPerLevel);
  const bool capped = !info.CanGetExpInThisChapter || info.OldPlayerLevel == info.PlayerMaxLevel;
  _objLevelHolder->SetActive(!capped);
  _progressTextLevelCap->SetActive(capped);
}

void RewardScreen::ShowRooms() {
  const bool counted = _data->CountOfCompletedLevels && _data->CountOfTotalLevels;
  _progressLevelsText->GetSceneObject()->SetActive(counted);
  _progressLevelsBar->SetActivation(counted);
  if (!counted) return;
  const int completed = *_data->CountOfCompletedLevels;
  const int total = *_data->CountOfTotalLevels;
  _progressLevelsText->SetText(Helpers::TryGetTranslation("top_stage") + Format(" {0}/{1}", completed, total));
  _progressLevelsBar->RefreshView(static_cast<float>(completed) / std::max(total, 1), "");
}

void RewardScreen::ShowMode() {
  const Shared<RotationalModeData>& mode = _data->RotationalModeData;
  _roomText->SetText(mode ? ModeTitle(mode->ModeType) : "");
  _chapterText->SetText(
      !mode && _data->ChapterIndex ? Helpers::TryGetStageTranslation(_data->ModeState, *_data->ChapterIndex) : "");
}

void RewardScreen::OnAnimationEnded() {
  if (!_data) return;
  UiTweens::Fade(Ref<Graphic>(_tapToContinue), 1, kHintFadeSeconds).SetUnscaled();
  if (_data->AfterAnimations) _data->AfterAnimations();
  _continueButton->SetEnabled(true);
}

void RewardScreen::Continue() {
  const Shared<RewardData> data = _data;
  if (data->OnContinueAction) data->OnContinueAction();
  _analytics->LogPostSessionActionButtonPress(PostSessionActionType::None);
}

}  // namespace torvane
